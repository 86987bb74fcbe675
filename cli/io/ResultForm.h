// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"

#include <cstddef>
#include <cstring>

namespace sorvani::cli {

// How a result is printed: as the window shows it, or (--number) as a number
// a shell or a spreadsheet reads back.
enum class ResultForm { WithCode, NumberOnly };

// Shortens a result text, written in place, to its form and returns the new length:
//   "51.1292 EUR"    -> "51.1292 EUR"  or  "51.1292"
//   " 2.0E+0036 EUR" -> " 2.0E+0036 EUR"  or  "2.0E+0036"
inline std::size_t ShapeResult(char *text, std::size_t length, ResultForm form)
{
    if (form == ResultForm::WithCode)
        return length;
    length -= 1 + CurrencyCodeLength;
    if (text[0] == ' ') { // the blank in front of a positive exponent form
        std::memmove(text, text + 1, length - 1);
        --length;
    }
    return length;
}

} // namespace sorvani::cli
