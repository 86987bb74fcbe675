// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// 64 x 64 -> 128-bit products and 128 / 64-bit quotients for the extended
// arithmetic: the processor's instructions where the compiler offers them,
// and portable forms in 64-bit integers for every other platform. Tests check
// that both agree.
namespace sorvani::wide {

struct Product {
    uint64_t hi;
    uint64_t lo;
};

inline Product multiplyPortable(uint64_t a, uint64_t b)
{
    const uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32;
    const uint64_t bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFF) + (hl & 0xFFFFFFFF);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFF)};
}

// (high * 2^64) / divisor for a divisor with its top bit set and
// high < divisor, so that the quotient fits 64 bits. Two-digit long division
// in base 2^32 (Knuth's algorithm D).
inline uint64_t dividePortable(uint64_t high, uint64_t divisor, uint64_t &remainder)
{
    constexpr uint64_t Base = uint64_t(1) << 32;
    const uint64_t dHi = divisor >> 32, dLo = divisor & 0xFFFFFFFF;

    uint64_t q1 = high / dHi;
    uint64_t rest = high - q1 * dHi;
    while (q1 >= Base || q1 * dLo > (rest << 32)) {
        --q1;
        rest += dHi;
        if (rest >= Base)
            break;
    }
    const uint64_t middle = (high << 32) - q1 * divisor;

    uint64_t q0 = middle / dHi;
    rest = middle - q0 * dHi;
    while (q0 >= Base || q0 * dLo > (rest << 32)) {
        --q0;
        rest += dHi;
        if (rest >= Base)
            break;
    }
    remainder = (middle << 32) - q0 * divisor;
    return (q1 << 32) + q0;
}

inline Product multiply(uint64_t a, uint64_t b)
{
#ifdef __SIZEOF_INT128__
    __extension__ using UInt128 = unsigned __int128;
    const UInt128 p = UInt128(a) * b;
    return {uint64_t(p >> 64), uint64_t(p)};
#else
    return multiplyPortable(a, b);
#endif
}

inline uint64_t divide(uint64_t high, uint64_t divisor, uint64_t &remainder)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // One divq; the preconditions rule out its overflow trap.
    uint64_t quotient;
    __asm__("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : [divisor] "rm"(divisor), "a"(uint64_t(0)), "d"(high));
    return quotient;
#else
    return dividePortable(high, divisor, remainder);
#endif
}

} // namespace sorvani::wide
