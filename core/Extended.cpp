// SPDX-License-Identifier: MIT
#include "Extended.h"

#include "ExactSteps.h"

#include <bit>
#include <cmath>
#include <limits>

namespace sorvani {
namespace {

using namespace exact;

Extended toExtended(const Rounded &r)
{
    if (r.infinite)
        return Extended::infinity(r.negative);
    if (r.kept == 0)
        return Extended::fromParts(r.negative, 0, 0);
    const int leading = std::countl_zero(r.kept);
    return Extended::fromParts(r.negative, r.scale + 63 - leading, r.kept << leading);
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
