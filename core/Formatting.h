// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sorvani {

// The number part of a result.
//
// Two rounding stages: first to 17 places after the point (below 10) or to 18
// digits after the leading one, to nearest; then half-up to `decimals` places.
// Exact ties therefore round away from zero, and a double just below a tie
// still rounds up when the first stage lands on the tie. From 2^120 on, the
// number is written with two significant digits and a four-digit exponent,
// whatever `decimals` is.
//
//   FormatNumber(0.015, 2)  -> "0.02"       (0.01499999999999999944... lands on the tie)
//   FormatNumber(2.675, 2)  -> "2.67"       (2.67499999999999982... does not)
//   FormatNumber(-0.004, 4) -> "-0.0040"
//   FormatNumber(1e35, 2)   -> "99999999999999996900000000000000000.00"
//   FormatNumber(2e36, 4)   -> " 2.0E+0036"
//   FormatNumber(-2e36, 4)  -> "-2.0E+0036"
std::string FormatNumber(double x, int decimals);

inline constexpr int MaxDecimals = 4; // a result has 2 or 4

// The largest decimal exponent of a first digit that is still written in
// fixed-point form: values below 2^120 (about 1.33e36) have at most 35.
inline constexpr int LargestFixedExponent = 35;

// The longest number text is a fixed-point one just below 2^120 with all
// decimals: a sign; the integer digits, that is the LargestFixedExponent + 1
// digits from 10^35 down and one more in front, because the first stage
// scales into [1, 16) rather than [1, 10); the point; MaxDecimals decimals.
// The exponent form, " 2.0E+0036", is shorter.
inline constexpr std::size_t MaxNumberLength = 1 + (1 + LargestFixedExponent + 1) + 1 + MaxDecimals;

// A number text held by value, so that the conversion formats without
// allocating and no caller sizes a buffer. The array is larger than the
// longest text: the formatting writes whole blocks of a fixed size and
// then counts how much of them holds the text, which costs no branches that
// depend on the digits.
struct NumberText {
    static constexpr std::size_t Room = 64;
    static_assert(Room >= MaxNumberLength + 16, "room for the fixed-size blocks past the text");

    // Past the text the bytes are left unset: copying them along, as a copy
    // of a fixed size does, is harmless, and clearing them costs measurably.
    std::array<char, Room> chars;
    std::size_t length = 0;        // the whole text, as FormatNumber gives it
    std::size_t trimmedLength = 0; // without trailing decimal zeros and a bare point
    bool exponentForm = false;     // never trimmed

    std::string_view view() const { return {chars.data(), length}; }
    // "12.50" -> "12.5", "1000.00" -> "1000", "-0.00" -> "-0"; " 2.0E+0036" stays whole.
    std::string_view trimmed() const { return {chars.data(), trimmedLength}; }
};

// The same as FormatNumber without an allocation, with `point` written where
// FormatNumber writes '.'. Precondition: 0 <= decimals <= MaxDecimals.
NumberText FormatNumberText(double x, int decimals, char point = '.');

} // namespace sorvani
