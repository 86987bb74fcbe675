// SPDX-License-Identifier: MIT
#pragma once

#include "Extended.h"

#include <cstdint>

namespace sorvani {

// value * 10^n and value / 10^n in three rounded steps: by 10^(n mod 32),
// then by 10^(32 * ((n div 32) mod 16)) and then by 10^(512 * (n div 512)),
// the last two only when their exponent is not 0. Each power is the exact
// power rounded to 64 bits, and each step is rounded, so the result can
// differ in the last bit from a single correctly rounded scaling; the
// results the conversion promises (the table of known conversions in the
// tests) depend on exactly these steps. A power beyond the extended range
// counts as infinite: multiplying by it overflows, dividing by it gives zero.
Extended MultiplyByPowerOfTen(Extended value, uint64_t n);
Extended DivideByPowerOfTen(Extended value, uint64_t n);

// Below this, a scaling by 10^n is the single step by PowerOfTenStep(n).
inline constexpr uint64_t PowerOfTenSingleStep = 32;

// The largest n with 10^n <= 2^binaryExponent: 19728 / 65536 lies just
// below log10(2), so the power never overshoots a value of that exponent.
constexpr int PowerOfTenBelow(int binaryExponent) { return int((int64_t(binaryExponent) * 19728) >> 16); }

// The constant 10^n used for one step: n < 32, n a multiple of 32 below 512,
// or a multiple of 512. Formatting uses 10^17; the tests check every one.
Extended PowerOfTenStep(uint64_t n);

} // namespace sorvani
