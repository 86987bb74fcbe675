// SPDX-License-Identifier: MIT
#pragma once

#include "CsvHeader.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sorvani::cli {

// The 0-based columns that --column names, in the order of the file. A
// COLUMN is a header's name, or a 1-based number; a number that is also the
// name of another column is refused as ambiguous, as is a name that two
// columns have and a column named twice. The error is one German sentence:
//   header "Datum;Betrag", {"Betrag"}  -> {1}
//   header "Datum;Betrag", {"1"}       -> {0}
//   header "Datum;Betrag", {"Betrg"}   -> "Die Kopfzeile hat keine Spalte \"Betrg\" ... --header ..."
std::variant<std::vector<std::size_t>, std::string> ResolveColumns(std::span<const std::string_view> asked,
                                                                   std::span<const CsvHeaderField> header);

} // namespace sorvani::cli
