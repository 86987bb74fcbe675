// SPDX-License-Identifier: MIT
#pragma once

#include "ConvertAmount.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvani::cli {

// What the command line says of a failed conversion, without the newline:
// the failure's text from the core, which the window shows too. The overflow
// ends with the full stop of the window's error box.
std::string_view FailureMessage(ConversionFailure failure);

// Every message on standard error starts with this.
inline constexpr std::string_view MessagePrefix = "sorvani-convert: ";

// Writes MessagePrefix, the message and a newline to standard error at once.
void PrintMessage(std::string_view message);

// How many bytes of a value Quoted() shows.
inline constexpr std::size_t QuotedBytes = 40;

// A value as a message quotes it: in double quotes, cut after at most
// QuotedBytes at a character's end. Valid UTF-8 is shown as it is; control
// characters, bytes that are no UTF-8 and the marks that turn the direction
// of text are shown as \xHH, so that nothing in a file can change the
// terminal:  Währung -> "Währung",  E\x01R -> "E\x01R",  W\xE4hrung -> "W\xE4hrung".
std::string Quoted(std::string_view value);

} // namespace sorvani::cli
