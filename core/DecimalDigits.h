// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace sorvani {

// |x| after the first formatting stage (Formatting.h): `value` is a lead
// digit (0 or 1) followed by 18 more digits, rounded to nearest, and the
// first of the 18 stands for 10^exponent. value < 1.6 * 10^18, as the scaling
// ends below 16.
struct Digits {
    uint64_t value = 0;
    int exponent = 0;

    friend bool operator==(const Digits &, const Digits &) = default;
};

// The first stage for any double: scaled into [1, 16) by powers of ten
// (PowersOfTen.h) that never overshoot, then multiplied by 10^17 and rounded
// to an integer, every operation rounded to 64 bits.
Digits DigitsOf(double x);

} // namespace sorvani
