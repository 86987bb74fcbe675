// SPDX-License-Identifier: MIT
#include "fast/RoundedTwice.h"

#include "Extended.h"
#include "WideArithmetic.h"

#include <bit>
#include <cstdint>

namespace sorvani {
namespace {

constexpr uint64_t ImplicitBit = uint64_t(1) << 52;
constexpr uint64_t FractionMask = ImplicitBit - 1;

// A normal double is significand * 2^(biased - 1023 - 52), with the
// significand in [2^52, 2^53) and the biased exponent in [1, 0x7FE].
int biasedExponent(uint64_t bits) { return int((bits >> 52) & 0x7FF); }
uint64_t significandOf(uint64_t bits) { return (bits & FractionMask) | ImplicitBit; }
bool isNormal(uint64_t bits) { return unsigned(biasedExponent(bits) - 1) < 0x7FE; }

// |x - y| for x, y < 2^127, or UINT64_MAX where it needs more than 64 bits.
uint64_t distance(wide::Product x, wide::Product y)
{
    uint64_t lo = x.lo - y.lo;
    uint64_t hi = x.hi - y.hi - uint64_t(x.lo < y.lo);
    // Negative: negate, without a branch on the sign.
    const uint64_t negative = 0 - (hi >> 63);
    lo = (lo ^ negative) - negative;
    hi = (hi ^ negative) + (negative & uint64_t(lo == 0));
    return hi == 0 ? lo : UINT64_MAX;
}

// Whether the checks below can vouch for a result at all: three normal
// doubles, the result with the operands' sign, and no power of two, whose
// rounding interval is narrower below than above.
bool checkable(uint64_t a, uint64_t b, uint64_t result)
{
    return isNormal(a) && isNormal(b) && isNormal(result) && (a ^ b ^ result) >> 63 == 0 &&
           (result & FractionMask) != 0;
}

wide::Product shiftedLeft(uint64_t x, int shift) // 0 < shift < 64
{
    return {x >> (64 - shift), x << shift};
}

// Whether `found`, the processor's a / b, is also the twice-rounded quotient.
// With a = ma * 2^(ea-52) and so on, a - q * b = R * 2^(eq+eb-104) for
// R = ma * 2^t - mq * mb, t = ea - eq - eb + 52, and |a / b - q| = |R| / mb
// of q's step. Inside the interval by more than half a step of the 64-bit
// format, which is 2^-11 of q's step: |R| / mb < (1 - 2^-11) / 2.
bool isQuotientRoundedTwice(uint64_t a, uint64_t b, uint64_t found)
{
    // The biases: ea - eq - eb = biased(a) - biased(q) - biased(b) + 1023.
    const int t = biasedExponent(a) - biasedExponent(found) - biasedExponent(b) + 1023 + 52;
    if (!checkable(a, b, found) || unsigned(t - 52) > 1)
        return false;
    const uint64_t mb = significandOf(b);
    const uint64_t r = distance(shiftedLeft(significandOf(a), t), wide::multiply(significandOf(found), mb));
    return r < (uint64_t(1) << 52) && (r << 12) < mb * ((uint64_t(1) << 11) - 1);
}

// The same for a * b: a * b - p = R * 2^(ea+eb-104) for R = ma * mb - mp * 2^u,
// u = ep - ea - eb + 52, and half p's step less half a 64-bit step is
// 2^(u-1) - 2^(u-12) in units of R.
bool isProductRoundedTwice(uint64_t a, uint64_t b, uint64_t found)
{
    const int u = biasedExponent(found) - biasedExponent(a) - biasedExponent(b) + 1023 + 52;
    if (!checkable(a, b, found) || unsigned(u - 52) > 1)
        return false;
    const uint64_t r = distance(wide::multiply(significandOf(a), significandOf(b)), shiftedLeft(significandOf(found), u));
    return r < (uint64_t(1) << (u - 1)) - (uint64_t(1) << (u - 12));
}

} // namespace

// The result goes back through its bits, so that a processor that computes
// with more precision than a double's cannot hand on more than the double
// that was checked.
double QuotientRoundedTwice(double a, double b)
{
    const uint64_t found = std::bit_cast<uint64_t>(a / b);
    if (isQuotientRoundedTwice(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b), found)) [[likely]]
        return std::bit_cast<double>(found);
    return (Extended::fromDouble(a) / Extended::fromDouble(b)).toDouble();
}

double ProductRoundedTwice(double a, double b)
{
    const uint64_t found = std::bit_cast<uint64_t>(a * b);
    if (isProductRoundedTwice(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b), found)) [[likely]]
        return std::bit_cast<double>(found);
    return (Extended::fromDouble(a) * Extended::fromDouble(b)).toDouble();
}

} // namespace sorvani
