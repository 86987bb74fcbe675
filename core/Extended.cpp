// SPDX-License-Identifier: MIT
#include "Extended.h"

#include "WideArithmetic.h"

#include <bit>
#include <cmath>
#include <limits>

namespace sorvani {
namespace {

// An exact intermediate: (hi * 2^64 + lo) * 2^(exponent - 127), hi's top bit
// set. The lowest bit of lo is ORed with any bits that were shifted out, which
// keeps round-to-nearest exact.
struct Unrounded {
    bool negative;
    int exponent;
    uint64_t hi;
    uint64_t lo;
};

struct Format {
    int precision; // significand bits
    int minExponent;
    int maxExponent;
};

constexpr Format ExtendedFormat{64, Extended::MinExponent, Extended::MaxExponent};
constexpr Format DoubleFormat{53, -1022, 1023};

bool bitAt(const Unrounded &u, int position)
{
    return position >= 64 ? (u.hi >> (position - 64)) & 1 : (u.lo >> position) & 1;
}

bool anyBitBelow(const Unrounded &u, int position)
{
    if (position <= 0)
        return false;
    if (position <= 64)
        return (u.lo & (position == 64 ? ~uint64_t(0) : (uint64_t(1) << position) - 1)) != 0;
    return u.lo != 0 || (u.hi & ((uint64_t(1) << (position - 64)) - 1)) != 0;
}

// The rounded result: kept * 2^scale, or infinity.
struct Rounded {
    bool negative;
    bool infinite;
    uint64_t kept;
    int scale;
};

// Below the normal range the significand loses one bit per binade, as the
// hardware's denormals do; the rounding is still a single one.
Rounded roundBelowNormalRange(const Unrounded &u, Format f)
{
    const int shift = 128 - f.precision + (f.minExponent - u.exponent);
    Rounded r{u.negative, false, 0, f.minExponent - (f.precision - 1)};
    if (shift > 128)
        return r; // below half the smallest step: zero
    r.kept = shift == 128 ? 0 : u.hi >> (shift - 64);
    const bool roundBit = bitAt(u, shift - 1);
    const bool sticky = anyBitBelow(u, shift - 1);
    if (roundBit && (sticky || (r.kept & 1)))
        ++r.kept; // may reach the smallest normal value, which is still exact here
    return r;
}

// Rounds to nearest, ties to even. A template, so that each format's
// constants fold into the common path.
template <Format F>
inline Rounded round(const Unrounded &u)
{
    if (u.exponent < F.minExponent) [[unlikely]]
        return roundBelowNormalRange(u, F);
    constexpr int dropped = 64 - F.precision; // bits of hi below the kept ones
    Rounded r{u.negative, false, u.hi >> dropped, u.exponent - (F.precision - 1)};
    bool roundBit, sticky;
    if constexpr (dropped == 0) {
        roundBit = u.lo >> 63;
        sticky = (u.lo << 1) != 0;
    } else {
        roundBit = (u.hi >> (dropped - 1)) & 1;
        sticky = ((u.hi & ((uint64_t(1) << (dropped - 1)) - 1)) | u.lo) != 0;
    }
    // Without branches: the round bit is as good as a coin toss on real data.
    r.kept += uint64_t(roundBit & (sticky | (r.kept & 1)));
    // A carry into the next binade leaves kept at 2^precision, or at 0 for a full 64 bits.
    uint64_t carried;
    if constexpr (dropped == 0) {
        carried = uint64_t(r.kept == 0);
        r.kept |= carried << 63;
    } else {
        carried = r.kept >> F.precision;
        r.kept >>= carried;
    }
    r.scale += int(carried);
    r.infinite = r.scale + F.precision - 1 > F.maxExponent;
    return r;
}

Extended toExtended(const Rounded &r)
{
    if (r.infinite)
        return Extended::infinity(r.negative);
    if (r.kept == 0)
        return Extended::fromParts(r.negative, 0, 0);
    const int leading = std::countl_zero(r.kept);
    return Extended::fromParts(r.negative, r.scale + 63 - leading, r.kept << leading);
}

Unrounded normalised(bool negative, int exponent, uint64_t hi, uint64_t lo)
{
    // Callers pass a value whose top set bit is bit 127 or 126; which one
    // depends on the operands, so shift without a branch.
    const uint64_t shift = ~hi >> 63;
    hi = (hi << shift) | ((lo >> 63) & shift);
    lo <<= shift;
    return {negative, exponent - int(shift), hi, lo};
}

// The exact product of two finite, non-zero values, ready for rounding.
Unrounded exactProduct(bool negative, int exponentA, uint64_t a, int exponentB, uint64_t b)
{
    const wide::Product p = wide::multiply(a, b);
    return normalised(negative, exponentA + exponentB + 1, p.hi, p.lo);
}

// The quotient of two finite, non-zero values to 65 bits and a sticky bit:
// 64 quotient bits, then one more bit and a sticky bit from the remainder.
Unrounded exactQuotient(bool negative, int exponentA, uint64_t a, int exponentB, uint64_t divisor)
{
    // Whether the quotient has a leading one depends on the operands: no branches.
    const uint64_t leadingOne = a >= divisor;
    const uint64_t high = a - (divisor & (0 - leadingOne));
    uint64_t remainder = 0;
    uint64_t qHi = wide::divide(high, divisor, remainder);
    // next bit: 2 * remainder >= divisor, without overflowing
    const uint64_t nextBit = remainder >= divisor - remainder;
    const uint64_t rest = remainder - ((divisor - remainder) & (0 - nextBit));
    uint64_t qLo = (nextBit << 63) | uint64_t(rest != 0);
    // A 129-bit quotient drops its last bit into the sticky bit. Either way
    // the top bit of qHi is now set: a / b lies in (1/2, 2).
    qLo = (qLo >> leadingOne) | (qLo & leadingOne) | ((qHi << 63) & (0 - leadingOne));
    qHi = (qHi >> leadingOne) | (leadingOne << 63);
    return {negative, exponentA - exponentB - 1 + int(leadingOne), qHi, qLo};
}

double infiniteDouble(bool negative)
{
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double toDoubleBits(const Rounded &r)
{
    if (r.infinite)
        return infiniteDouble(r.negative);
    // kept is 2^52 + fraction for a normal result (scale >= -1074) and below
    // 2^52 for a subnormal one (scale == -1074); one formula builds both.
    const uint64_t bits = (uint64_t(r.scale + 1074) << 52) + r.kept;
    return std::bit_cast<double>(bits | (uint64_t(r.negative) << 63));
}

// toExtended(round<ExtendedFormat>(u)).toDouble() in one go where both
// roundings stay within the normal range of a double, which is where every
// everyday conversion stays.
double roundTwiceToDouble(const Unrounded &u)
{
    if (u.exponent < DoubleFormat.minExponent || u.exponent > DoubleFormat.maxExponent) [[unlikely]]
        return toExtended(round<ExtendedFormat>(u)).toDouble();
    const Rounded r = round<ExtendedFormat>(u); // kept has its top bit set, also after a carry
    return toDoubleBits(round<DoubleFormat>({r.negative, r.scale + 63, r.kept, 0}));
}

} // namespace

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.m_negative != b.m_negative;
    if (a.isInfinite() || b.isInfinite())
        return Extended::infinity(negative);
    if (a.isZero() || b.isZero())
        return Extended::fromParts(negative, 0, 0);
    return toExtended(
        round<ExtendedFormat>(exactProduct(negative, a.m_exponent, a.m_significand, b.m_exponent, b.m_significand)));
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.m_negative != b.m_negative;
    if (a.isInfinite() || b.isZero())
        return Extended::infinity(negative);
    if (a.isZero() || b.isInfinite())
        return Extended::fromParts(negative, 0, 0);
    return toExtended(
        round<ExtendedFormat>(exactQuotient(negative, a.m_exponent, a.m_significand, b.m_exponent, b.m_significand)));
}

double MultiplyToDouble(Extended a, Extended b)
{
    if (a.isZero() || a.isInfinite() || b.isZero() || b.isInfinite()) [[unlikely]]
        return (a * b).toDouble();
    return roundTwiceToDouble(
        exactProduct(a.m_negative != b.m_negative, a.m_exponent, a.m_significand, b.m_exponent, b.m_significand));
}

double DivideToDouble(Extended a, Extended b)
{
    if (a.isZero() || a.isInfinite() || b.isZero() || b.isInfinite()) [[unlikely]]
        return (a / b).toDouble();
    return roundTwiceToDouble(
        exactQuotient(a.m_negative != b.m_negative, a.m_exponent, a.m_significand, b.m_exponent, b.m_significand));
}

double Extended::toDouble() const
{
    if (isInfinite())
        return infiniteDouble(m_negative);
    if (isZero())
        return m_negative ? -0.0 : 0.0;
    return toDoubleBits(round<DoubleFormat>({m_negative, m_exponent, m_significand, 0}));
}

uint64_t Extended::toInteger() const
{
    if (isZero() || m_exponent < -1)
        return 0; // below one half
    if (m_exponent >= 63)
        return m_significand;
    const int dropped = 63 - m_exponent;
    uint64_t kept = dropped == 64 ? 0 : m_significand >> dropped;
    const uint64_t rest = m_significand & ((dropped == 64 ? 0 : uint64_t(1) << dropped) - 1);
    const uint64_t half = uint64_t(1) << (dropped - 1);
    return kept + uint64_t((rest > half) | ((rest == half) & kept));
}

} // namespace sorvani
