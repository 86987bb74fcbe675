// SPDX-License-Identifier: MIT
#include "Extended.h"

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
    // A result below the normal range may have leading zeros. kept = 1 shifts up by 63, and the
    // exponent becomes scale itself.
    const int leading = std::countl_zero(r.kept);
    return Extended::fromParts(r.negative, r.scale + 63 - leading, r.kept << leading);
}

double infiniteDouble(bool negative)
{
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// For 1.0, kept is 2^52 and scale is -52: adding kept to 1022 << 52 carries into the exponent
// field and makes it 1023.
double toDoubleBits(const Rounded &r)
{
    if (r.infinite)
        return infiniteDouble(r.negative);
    // kept is 2^52 + fraction for a normal result (scale >= -1074) and below
    // 2^52 for a subnormal one (scale == -1074); one formula builds both.
    const uint64_t bits = (uint64_t(r.scale + 1074) << 52) + r.kept;
    return std::bit_cast<double>(bits | (uint64_t(r.negative) << 63));
}

// The result of an operation: infinite or zero where its operands decide
// that alone (infinite first), otherwise the exact result rounded.
template <typename ExactResult>
Extended roundedUnlessSpecial(bool negative, bool infinite, bool zero, ExactResult exactResult)
{
    if (infinite)
        return Extended::infinity(negative);
    if (zero)
        return Extended::fromParts(negative, 0, 0);
    // The callable runs only here, because the exact steps require finite, non-zero operands.
    return toExtended(round<ExtendedFormat>(exactResult()));
}

} // namespace

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.m_negative != b.m_negative;
    return roundedUnlessSpecial(negative, a.isInfinite() || b.isInfinite(), a.isZero() || b.isZero(), [&] {
        return exactProduct(negative, a.m_exponent, a.m_significand, b.m_exponent, b.m_significand);
    });
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.m_negative != b.m_negative;
    // 0 / 0 and infinity / infinity both come out infinite, as that flag is tested first.
    return roundedUnlessSpecial(negative, a.isInfinite() || b.isZero(), a.isZero() || b.isInfinite(), [&] {
        return exactQuotient(negative, a.m_exponent, a.m_significand, b.m_exponent, b.m_significand);
    });
}

double Extended::toDouble() const
{
    if (isInfinite())
        return infiniteDouble(m_negative);
    if (isZero())
        return m_negative ? -0.0 : 0.0;
    // The low half is 0 because the significand holds the value exactly.
    return toDoubleBits(round<DoubleFormat>({m_negative, m_exponent, m_significand, 0}));
}

uint64_t Extended::toInteger() const
{
    if (isZero() || m_exponent < -1)
        return 0; // below one half
    // At exponent 63 the significand is the integer itself; larger values do not fit, so callers
    // must stay below 2^64. The sign is ignored.
    if (m_exponent >= 63)
        return m_significand;
    const int dropped = 63 - m_exponent;
    // Exponent -1 drops all 64 bits, and a shift by 64 would be undefined.
    uint64_t kept = dropped == 64 ? 0 : m_significand >> dropped;
    const uint64_t rest = m_significand & ((dropped == 64 ? 0 : uint64_t(1) << dropped) - 1);
    const uint64_t half = uint64_t(1) << (dropped - 1);
    // Ties go to even through the lowest bit of kept: 2.5 gives 2, 3.5 gives 4.
    return kept + uint64_t((rest > half) | ((rest == half) & kept));
}

} // namespace sorvani
