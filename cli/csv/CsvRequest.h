// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sorvani::cli {

// What --csv is asked to do.
struct CsvRequest {
    std::vector<std::string_view> columns; // as given: a header's name or a 1-based number
    CurrencyIndex source = 0;
    std::string_view sourceColumn; // --from-column: each record's source currency is in this column, not `source`
    CurrencyIndex target = 0;
    int decimals = 4;
    std::optional<char> separator; // none given: the header line tells
    std::optional<char> decimalSign; // ',' or '.'; none given: the separator tells
    bool replace = false;          // the numbers take the source column's place
    std::uint64_t headerRecord = 1; // the records before it are a preamble, copied as they are
    std::string_view file;         // empty or "-": standard input
    std::string_view outputFile;   // empty or "-": standard output; else written whole by a rename
};

} // namespace sorvani::cli
