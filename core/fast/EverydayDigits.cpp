// SPDX-License-Identifier: MIT
#include "fast/EverydayDigits.h"

#include "ExactSteps.h"
#include "Extended.h"
#include "PowersOfTen.h"

namespace sorvani {

std::optional<Digits> EverydayDigitsOf(double x)
{
    const Extended a = Extended::fromDouble(x);
    // Zero, subnormals, tiny values, infinities and the values that need more
    // than one division take the general path.
    if (a.isZero() || a.isInfinite() || a.binaryExponent() < -16) [[unlikely]]
        return std::nullopt;
    // Below 10 there is nothing to divide, and below 16 the power is 10^0 = 1,
    // by which the division is exact: one path for all.
    const int powerOfTen = a.binaryExponent() < 0 ? 0 : PowerOfTenBelow(a.binaryExponent());
    if (powerOfTen >= int(PowerOfTenSingleStep)) [[unlikely]]
        return std::nullopt;

    // The same steps as a / 10^n and then * 10^17, each rounded to 64 bits;
    // both stay in the normal range, where a rounded significand keeps its
    // top bit, so the exponent is the scale's.
    const Extended divisor = PowerOfTenStep(uint64_t(powerOfTen));
    const exact::Rounded quotient = exact::round<exact::ExtendedFormat>(exact::exactQuotient(
        false, a.binaryExponent(), a.significand(), divisor.binaryExponent(), divisor.significand()));
    const int quotientExponent = quotient.scale + 63;
    if (PowerOfTenBelow(quotientExponent) > 0) [[unlikely]]
        return std::nullopt; // 16 or more: a second division
    const Extended tenTo17 = PowerOfTenStep(17);
    const exact::Rounded product = exact::round<exact::ExtendedFormat>(exact::exactProduct(
        false, quotientExponent, quotient.kept, tenTo17.binaryExponent(), tenTo17.significand()));
    return Digits{Extended::fromParts(false, product.scale + 63, product.kept).toInteger(), powerOfTen};
}

} // namespace sorvani
