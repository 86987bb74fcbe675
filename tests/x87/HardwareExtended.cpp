// SPDX-License-Identifier: MIT
#include "HardwareExtended.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using sorvani::Extended;

// Converts between Extended and the x87 long double and compares Extended values for the hardware
// checks. The conversions take a number apart into sign, exponent without bias and a significand
// with its top bit set. The byte-level code relies on the little-endian x87 layout: eight bytes of
// significand, then two holding the exponent field and the sign.
std::partial_ordering sorvani::operator<=>(Extended a, Extended b)
{
    // A zero sorts between the negative and the positive values.
    const int aSign = a.isZero() ? 0 : (a.isNegative() ? -1 : 1);
    const int bSign = b.isZero() ? 0 : (b.isNegative() ? -1 : 1);
    if (aSign != bSign || aSign == 0)
        return aSign <=> bSign;
    // An infinity gets an exponent one above the largest finite one, so it outranks every finite
    // magnitude.
    auto exponent = [](Extended e) { return e.isInfinite() ? Extended::MaxExponent + 1 : e.binaryExponent(); };
    const std::strong_ordering byMagnitude = exponent(a) != exponent(b) ? exponent(a) <=> exponent(b)
                                                                        : a.significand() <=> b.significand();
    // Between negatives the larger magnitude is the smaller number, so the order is reversed: for
    // -3 and -2, "greater" becomes "less".
    return aSign < 0 ? 0 <=> byMagnitude : byMagnitude;
}

Extended fromHardware(long double value)
{
    unsigned char bytes[sizeof(long double)] = {};
    // Only ten bytes carry the value; the rest of a long double is padding.
    std::memcpy(bytes, &value, 10);
    uint64_t significand;
    uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const bool negative = signAndExponent >> 15;
    const int field = signAndExponent & 0x7FFF;
    if (field == 0x7FFF)
        return Extended::infinity(negative);
    if (significand == 0)
        return Extended::fromParts(negative, 0, 0);
    // The bias is 16383, so 1.0 has field 16383 and exponent 0. Field 0 stands for the smallest
    // exponent.
    int exponent = field == 0 ? Extended::MinExponent : field - 16383;
    // Zero has been returned above; its significand would keep this loop running forever. A
    // significand of 2^61 takes two shifts and lowers the exponent by 2.
    while (!(significand >> 63)) { // a denormal: normalise
        significand <<= 1;
        --exponent;
    }
    return Extended::fromParts(negative, exponent, significand);
}

long double toHardware(Extended value)
{
    if (value.isInfinite())
        return value.isNegative() ? -HUGE_VALL : HUGE_VALL;
    if (value.isZero())
        return value.isNegative() ? -0.0L : 0.0L;
    // The significand is taken as an integer with its top bit at 63, hence the 63: 1.0 is 2^63 *
    // 2^(0 - 63).
    const long double magnitude = std::ldexp((long double)value.significand(), value.binaryExponent() - 63);
    return value.isNegative() ? -magnitude : magnitude;
}

bool sameValue(Extended a, Extended b)
{
    if (a.isInfinite() || b.isInfinite())
        return a.isInfinite() && b.isInfinite() && a.isNegative() == b.isNegative();
    if (a.isZero() || b.isZero())
        return a.isZero() && b.isZero() && a.isNegative() == b.isNegative();
    return a.isNegative() == b.isNegative() && a.binaryExponent() == b.binaryExponent()
        && a.significand() == b.significand();
}

bool readHardwareBytes(const unsigned char *bytes, long double &value)
{
    uint64_t significand;
    uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const int field = signAndExponent & 0x7FFF;
    const bool topBit = significand >> 63;
    if (field == 0x7FFF && significand != uint64_t(1) << 63)
        return false; // NaN or pseudo-infinity
    // The top bit must be clear for field 0 and set for every other field; zero passes as the
    // first kind.
    if (field == 0 ? topBit : !topBit)
        return false; // pseudo-denormal or unnormal
    // Copied by way of a full-size buffer, since the caller supplies only ten bytes and a long
    // double is larger.
    unsigned char padded[sizeof(long double)] = {};
    std::memcpy(padded, bytes, 10);
    std::memcpy(&value, padded, sizeof value);
    return true;
}
