// SPDX-License-Identifier: MIT
#pragma once

#include "ExactSteps.h"

#include <bit>
#include <cstdint>

namespace sorvani {

// A binary floating-point number with a 64-bit significand and a 15-bit
// exponent range, rounding to nearest with ties to even after every
// operation. This is the arithmetic of the x87 extended format, written out
// so that results are the same on every processor and compiler (long double
// is a plain double on some, and a 128-bit format on others).
//
// A finite non-zero value is significand * 2^(exponent - 63) with the top bit
// of the significand set. Values beyond the format's range become infinite
// (the overflow the caller checks for); values below it lose precision
// gradually and then become zero, as the hardware's denormals do.
class Extended {
public:
    static constexpr int MaxExponent = exact::ExtendedFormat.maxExponent; // 2^16384 is the first value out of range
    static constexpr int MinExponent = exact::ExtendedFormat.minExponent; // smallest exponent of a full-precision value

    constexpr Extended() = default; // +0

    static Extended fromDouble(double value);   // exact
    static Extended fromInteger(uint64_t value); // exact
    static constexpr Extended fromParts(bool negative, int exponent, uint64_t significand)
    {
        Extended e;
        e.m_negative = negative;
        e.m_exponent = exponent;
        e.m_significand = significand;
        return e;
    }
    static constexpr Extended infinity(bool negative = false)
    {
        return fromParts(negative, MaxExponent + 1, uint64_t(1) << 63);
    }

    bool isZero() const { return m_significand == 0 && !isInfinite(); }
    bool isInfinite() const { return m_exponent > MaxExponent; }
    // e with value = f * 2^e and 1 <= f < 2. Precondition: finite, not zero.
    int binaryExponent() const { return m_exponent; }

    // A value taken apart: by the tests and the fuzzers, to compare it with
    // the x87 unit's (tests/x87), and by the fast paths (fast/), which chain
    // the exact steps themselves.
    bool isNegative() const { return m_negative; }
    uint64_t significand() const { return m_significand; }

    Extended abs() const { return fromParts(false, m_exponent, m_significand); }
    Extended operator-() const { return fromParts(!m_negative, m_exponent, m_significand); }

    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

    // Nearest double, ties to even; +-infinity when out of the double's range.
    double toDouble() const;
    // Nearest integer, ties to even. Precondition: 0 <= value < 2^64.
    uint64_t toInteger() const;

private:
    bool m_negative = false;
    int m_exponent = 0;
    uint64_t m_significand = 0;
};

// Inline: every conversion widens several doubles.
inline Extended Extended::fromDouble(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = bits >> 63;
    const int biased = int((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    if (biased == 0x7FF)
        return infinity(negative);
    if (biased == 0) {
        if (fraction == 0)
            return fromParts(negative, 0, 0);
        const int leading = std::countl_zero(fraction);
        return fromParts(negative, -1074 + 63 - leading, fraction << leading);
    }
    return fromParts(negative, biased - 1023, ((fraction | (uint64_t(1) << 52)) << 11));
}

inline Extended Extended::fromInteger(uint64_t value)
{
    if (value == 0)
        return {};
    const int leading = std::countl_zero(value);
    return fromParts(false, 63 - leading, value << leading);
}

} // namespace sorvani
