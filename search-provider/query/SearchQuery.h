// SPDX-License-Identifier: MIT
#pragma once

#include "AmountCell.h"
#include "ConvertAmount.h"
#include "Currencies.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvani {

// One line of the answer to a search query, UTF-8.
struct SearchAnswer {
    std::string id;          // "100 DEM EUR": names the conversion, AnswerForId turns it back
    std::string title;       // the result as the window shows it with four decimals: "51.1292 EUR"
    std::string description; // "100 DEM → EUR": the amount as it was read
    CurrencyIndex target;    // whose flag stands beside the line

    friend bool operator==(const SearchAnswer &, const SearchAnswer &) = default;
};

// The window's decimals while "Runden auf 2 Stellen" is off.
inline constexpr int SearchDecimals = 4;

// A query has at most four words ("100 DEM in EUR"); the longest that can
// convert is an amount of AmountCell::MaxBytes and three words of at most
// MaxWordLength bytes, with blanks between. Longer queries are refused before
// any word is looked at.
inline constexpr std::size_t MaxQueryWords = 4;
inline constexpr std::size_t MaxWordLength = 16;
inline constexpr std::size_t MaxQueryLength = cli::AmountCell::MaxBytes + 3 * MaxWordLength + 3;

// Answers a text typed into the desktop's search field:
//   AMOUNT CURRENCY [[in|to|nach] CURRENCY]
// Words are split at blanks, tabs and line breaks. A currency is a code, FIM,
// or a name or sign as people write it (FindCurrencyWord: DM, Mark,
// Schilling, Lire, €, Euro ...), in any letter case, as are in, to and nach;
// the source's sign may also stand with the amount (100€, DM12). The amount
// is read as the desktop's language writes it, as --csv reads a cell with
// `convention` (ReadAmountCell): with the decimal comma "1.000" is a
// thousand, with the decimal point one; where the language is unknown a
// word that reads as two numbers gets no answer. The number read goes to
// ConvertAmount, and the description shows it, so the reading is never
// hidden; a comma typed as the decimal sign is kept, as in the window.
// Without a target the amount is converted to the euro, and a euro amount to
// each of the twelve other currencies in table order. Anything else gets no
// answer, and neither does a conversion that overflows.
//
//   ("100 DEM", Either)           -> {"100 DEM EUR", "51.1292 EUR", "100 DEM → EUR"}
//   ("100 DM", Either)            -> the same
//   ("1.000 DEM", Comma)          -> {"1000 DEM EUR", "511.2919 EUR", "1000 DEM → EUR"}
//   ("1.000 DEM", Point)          -> {"1.000 DEM EUR", "0.5113 EUR", "1.000 DEM → EUR"}
//   ("1.000 DEM", Either)         -> none
//   ("100 dem nach itl", Either)  -> {"100 DEM ITL", "98999.9131 ITL", "100 DEM → ITL"}
//   ("1 EUR", Either)             -> twelve answers, "13.7603 ATS" to "200.482 PTE"
//   ("1E305 EUR", Either)         -> eleven answers: to ITL it overflows
//   ("hello", Either)             -> none
std::vector<SearchAnswer> AnswerSearchQuery(std::string_view query, cli::DecimalConvention convention);

// The answer named by an id that AnswerSearchQuery gave, computed afresh so
// that nothing is kept between calls; nothing for any other text.
//   AnswerForId("100 DEM EUR") -> {"100 DEM EUR", "51.1292 EUR", "100 DEM → EUR"}
std::optional<SearchAnswer> AnswerForId(std::string_view id);

} // namespace sorvani
