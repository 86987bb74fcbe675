// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvani::cli {

// The separator a header line uses: of ';', ',' and tab the one it holds most
// often outside quotes, ';' when it holds none (a file of one column), and on
// a tie the first in that order ; tab ,. A quote opens only at the start of
// the line or after one of the three. Looks only at the first line, which
// ends at LF, at CR or, when `atEnd` says that `text` is all of the input, at
// its end; `complete` tells whether `text` holds all of it.
//   ("Datum,\"Betrag\"", atEnd) -> ',', complete
struct SeparatorGuess {
    char separator = ';';
    bool complete = false;
};
SeparatorGuess DetectSeparator(std::string_view text, bool atEnd);

// The length of the first `count` records of `text`, line ends included, or
// nothing while `text` (all of the input when `atEnd`) does not hold them.
// Records end at LF, CRLF or CR outside quotes; as the separator is not known
// yet, a quote opens a quoted field where DetectSeparator says it does.
//   ("Konto;123\nZeitraum;2001\nDatum;Betrag\n", 2, false) -> 25
std::optional<std::size_t> RecordsLength(std::string_view text, std::uint64_t count, bool atEnd);

struct CsvHeaderField {
    std::string name;   // the text, without quotes
    bool quoted = false;
    std::size_t end = 0; // the offset just past the field, closing quote and all
};

struct CsvHeader {
    enum Status { Complete, Incomplete, OpenQuote } status = Incomplete;
    std::vector<CsvHeaderField> fields;
    std::size_t length = 0; // of the header record with its line end
    std::size_t quoteLine = 0; // for OpenQuote
};

// The first record of `text`, which is the start of the input (or all of it,
// when `atEnd`). Incomplete while more input may end the record elsewhere.
CsvHeader ReadHeader(std::string_view text, char separator, bool atEnd);

// `text` as a field of a CSV file: in quotes when `quoted` or when it holds
// the separator, a quote or a line break, with each quote doubled.
//   ("Betrag (EUR)", ';', false) -> Betrag (EUR)
//   ("Preis; netto", ';', false) -> "Preis; netto"
std::string CsvField(std::string_view text, char separator, bool quoted);

} // namespace sorvani::cli
