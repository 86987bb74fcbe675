// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A second reading of the amount grammar, written from its description in
// ConvertAmount.h rather than from the converter's parser, for the fuzz
// target to compare with:
//
//   every ',' becomes '.' first (and the result is then written with ',');
//   then  blanks* [+|-] digits* [. digits*] [(E|e) [+|-] digits+]
//   with at least one character after the blanks and the sign, and at most
//   MaxAmountLength bytes in all (the amount field's limit).
//
//   ReadAmount("-12,50")  -> negative, comma, digits "1250", exponent -2
//   ReadAmount("  .E7")   -> digits "", exponent 7 (the value zero)
//   ReadAmount("1.000,50") -> nullopt (two points once the comma is replaced)
//   ReadAmount(" +")      -> nullopt (nothing after the sign)
struct AmountReading {
    bool negative = false;
    bool comma = false;
    std::string digits;      // all digits before and after the point, in order
    long long exponent = 0;  // the written exponent minus the digits after the point
};

std::optional<AmountReading> ReadAmount(std::string_view typed);
