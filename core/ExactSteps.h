// SPDX-License-Identifier: MIT
#pragma once

#include "WideArithmetic.h"

#include <cstdint>

// The steps every operation of Extended (Extended.h) is made of: an exact
// product or quotient of two significands, and its rounding to a format.
// Inside the core only: Extended builds its operations from them, and the
// fast paths (fast/) chain them without the operations' cases for zero and
// infinity, which they never meet.
namespace sorvani::exact {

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

// The 64-bit significand of Extended, with its 15-bit exponent range.
inline constexpr Format ExtendedFormat{64, -16382, 16383};
inline constexpr Format DoubleFormat{53, -1022, 1023};

inline bool bitAt(const Unrounded &u, int position)
{
    return position >= 64 ? (u.hi >> (position - 64)) & 1 : (u.lo >> position) & 1;
}

inline bool anyBitBelow(const Unrounded &u, int position)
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
inline Rounded roundBelowNormalRange(const Unrounded &u, Format f)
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

inline Unrounded normalised(bool negative, int exponent, uint64_t hi, uint64_t lo)
{
    // Callers pass a value whose top set bit is bit 127 or 126; which one
    // depends on the operands, so shift without a branch.
    const uint64_t shift = ~hi >> 63;
    hi = (hi << shift) | ((lo >> 63) & shift);
    lo <<= shift;
    return {negative, exponent - int(shift), hi, lo};
}

// The exact product of two finite, non-zero values, ready for rounding.
inline Unrounded exactProduct(bool negative, int exponentA, uint64_t a, int exponentB, uint64_t b)
{
    const wide::Product p = wide::multiply(a, b);
    return normalised(negative, exponentA + exponentB + 1, p.hi, p.lo);
}

// The quotient of two finite, non-zero values to 65 bits and a sticky bit:
// 64 quotient bits, then one more bit and a sticky bit from the remainder.
inline Unrounded exactQuotient(bool negative, int exponentA, uint64_t a, int exponentB, uint64_t divisor)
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

} // namespace sorvani::exact
