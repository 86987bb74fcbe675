#pragma once

#include <string>

namespace sorvani {

// The number part of a result, before trailing zeros are trimmed.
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

// The same into a caller's buffer of MaxNumberLength bytes, for the
// conversion's one allocation-free pass.
inline constexpr int MaxNumberLength = 48; // sign, 37 integer digits, point, 4 decimals, with room
struct NumberText {
    char *begin;
    char *end;
    bool exponentForm;
};
NumberText FormatNumberInto(char *buffer, double x, int decimals);

// Where the text ends once trailing zeros and then a bare point are dropped
// from the fixed-point form: "12.50" -> "12.5", "1000.00" -> "1000",
// "-0.00" -> "-0". The exponent form keeps its end.
char *TrimFixed(NumberText text);

} // namespace sorvani
