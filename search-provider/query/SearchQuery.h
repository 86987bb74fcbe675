// SPDX-License-Identifier: MIT
#pragma once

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
    std::string description; // "100 DEM → EUR"
    CurrencyIndex target;    // whose flag stands beside the line

    friend bool operator==(const SearchAnswer &, const SearchAnswer &) = default;
};

// The window's decimals while "Runden auf 2 Stellen" is off.
inline constexpr int SearchDecimals = 4;

// A query has at most four words ("100 DEM in EUR"); the longest that can
// convert is four words of at most MaxAmountLength bytes with blanks between.
// Longer queries are refused before any word is looked at.
inline constexpr std::size_t MaxQueryWords = 4;
inline constexpr std::size_t MaxQueryLength = 4 * MaxAmountLength + 3;

// Answers a text typed into the desktop's search field:
//   AMOUNT CODE [[in|to|nach] CODE]
// Words are split at blanks, tabs and line breaks; codes and the words in, to
// and nach may be written in any letter case, and FIM stands for FMK. The
// amount goes to ConvertAmount as it was typed, so it is read exactly as the
// window reads it: comma or point, no thousands separators ("1.000" is one,
// "1.000,50" is no amount). Without a target the amount is converted to the
// euro, and a euro amount to each of the twelve other currencies in table
// order. Anything else gets no answer, and neither does a conversion that
// overflows.
//
//   AnswerSearchQuery("100 DEM")          -> {"100 DEM EUR", "51.1292 EUR", "100 DEM → EUR"}
//   AnswerSearchQuery("100 dem nach itl") -> {"100 DEM ITL", "98999.9131 ITL", "100 DEM → ITL"}
//   AnswerSearchQuery("1 EUR")            -> twelve answers, "13.7603 ATS" to "200.482 PTE"
//   AnswerSearchQuery("1E305 EUR")        -> eleven answers: to ITL it overflows
//   AnswerSearchQuery("1.000,50 DEM")     -> none
//   AnswerSearchQuery("hello")            -> none
std::vector<SearchAnswer> AnswerSearchQuery(std::string_view query);

// The answer named by an id that AnswerSearchQuery gave, computed afresh so
// that nothing is kept between calls; nothing for any other text.
//   AnswerForId("100 DEM EUR") -> {"100 DEM EUR", "51.1292 EUR", "100 DEM → EUR"}
std::optional<SearchAnswer> AnswerForId(std::string_view id);

} // namespace sorvani
