// SPDX-License-Identifier: MIT
#include "DecimalDigits.h"

#include "Extended.h"
#include "PowersOfTen.h"
#include "WideArithmetic.h"

#include <bit>
#include <cmath>

namespace sorvani {
namespace {

// 19728 / 65536 lies just below log10(2): floor(e * 19728 / 65536) is a power
// of ten that never overshoots a value of binary exponent e.
int powerOfTenBelow(int binaryExponent) { return int((int64_t(binaryExponent) * 19728) >> 16); }

// A 64-bit significand rounded to nearest, ties to even, from the kept bits,
// the first dropped bit and whether any later one is set. A carry out of the
// top leaves 2^63 and one more in the exponent.
struct RoundedSignificand {
    uint64_t significand;
    int carry;
};

RoundedSignificand roundSignificand(uint64_t kept, uint64_t roundBit, bool sticky)
{
    kept += roundBit & (uint64_t(sticky) | (kept & 1));
    const int carry = kept == 0;
    return {kept | (uint64_t(carry) << 63), carry};
}

} // namespace

Digits DigitsOf(double x)
{
    Extended a = Extended::fromDouble(x).abs();
    Digits digits;
    if (!(std::fabs(x) < 10)) { // exact: widening a double changes nothing
        for (;;) {
            const int powerOfTen = powerOfTenBelow(a.binaryExponent());
            if (powerOfTen == 0)
                break;
            a = DivideByPowerOfTen(a, uint64_t(powerOfTen));
            digits.exponent += powerOfTen;
        }
    }
    digits.value = (a * PowerOfTenStep(17)).toInteger();
    return digits;
}

std::optional<Digits> EverydayDigitsOf(double x)
{
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int biased = int((bits >> 52) & 0x7FF);
    const int exponent = biased - 1023;
    // Zero, subnormals, tiny values, infinities and the values that need more
    // than one division take the general path.
    if (exponent < -16 || powerOfTenBelow(exponent) >= int(PowerOfTenSingleStep)) [[unlikely]]
        return std::nullopt;
    // Below 10 there is nothing to divide, and below 16 the power is 10^0 = 1,
    // by which the division is exact: one path for all.
    const int powerOfTen = exponent < 0 ? 0 : powerOfTenBelow(exponent);

    // a / 10^n: the quotient of two significands with their top bits set lies
    // in (1/2, 2); with a leading one it has 65 bits and drops the last.
    const uint64_t a = ((bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52)) << 11;
    const Extended divisor = PowerOfTenStep(uint64_t(powerOfTen));
    const uint64_t d = divisor.significand();
    const uint64_t leadingOne = a >= d;
    uint64_t remainder;
    const uint64_t q = wide::divide(a - (d & (0 - leadingOne)), d, remainder);
    // Without a leading one, the next bit is 2 * remainder >= d, and the rest
    // 2 * remainder - d or 2 * remainder; written so that nothing overflows.
    const uint64_t nextBit = remainder >= d - remainder;
    const uint64_t rest = nextBit ? remainder - (d - remainder) : remainder;
    const RoundedSignificand quotient = leadingOne ? roundSignificand((uint64_t(1) << 63) | (q >> 1), q & 1, remainder != 0)
                                                   : roundSignificand(q, nextBit, rest != 0);
    const int quotientExponent = exponent - divisor.binaryExponent() - 1 + int(leadingOne) + quotient.carry;
    if (powerOfTenBelow(quotientExponent) > 0) [[unlikely]]
        return std::nullopt; // 16 or more: a second division

    // * 10^17: the product's top bit is bit 127 or 126.
    const Extended tenTo17 = PowerOfTenStep(17);
    const wide::Product p = wide::multiply(quotient.significand, tenTo17.significand());
    const uint64_t shift = ~p.hi >> 63;
    const uint64_t hi = (p.hi << shift) | ((p.lo >> 63) & shift);
    const uint64_t lo = p.lo << shift;
    const RoundedSignificand product = roundSignificand(hi, lo >> 63, (lo << 1) != 0);
    const int productExponent = quotientExponent + tenTo17.binaryExponent() + 1 - int(shift) + product.carry;

    // To the nearest integer, ties to even. productExponent lies in [40, 60]:
    // the value is at least 2^-16 * 10^17 and below 16 * 10^17.
    const int dropped = 63 - productExponent;
    const uint64_t whole = product.significand >> dropped;
    const uint64_t fraction = product.significand & ((uint64_t(1) << dropped) - 1);
    const uint64_t half = uint64_t(1) << (dropped - 1);
    return Digits{whole + uint64_t((fraction > half) | ((fraction == half) & whole)), powerOfTen};
}

} // namespace sorvani
