#include "Extended.h"

#include <bit>
#include <cmath>
#include <limits>

namespace sorvani {
namespace {

constexpr uint64_t TopBit = uint64_t(1) << 63;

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

Rounded round(const Unrounded &u, Format f)
{
    // Below the normal range the significand loses one bit per binade, as the
    // hardware's denormals do; the rounding is still a single one.
    const int lost = u.exponent < f.minExponent ? f.minExponent - u.exponent : 0;
    const int shift = 128 - f.precision + lost;
    Rounded r{u.negative, false, 0, (lost ? f.minExponent : u.exponent) - (f.precision - 1)};
    if (shift > 128)
        return r; // below half the smallest step: zero
    r.kept = shift == 128 ? 0 : u.hi >> (shift - 64);
    const bool roundBit = bitAt(u, shift - 1);
    const bool sticky = anyBitBelow(u, shift - 1);
    if (roundBit && (sticky || (r.kept & 1))) {
        ++r.kept;
        const bool carried = f.precision == 64 ? r.kept == 0 : (r.kept >> f.precision) != 0;
        if (carried) { // into the next binade
            r.kept = f.precision == 64 ? TopBit : r.kept >> 1;
            ++r.scale;
        }
    }
    if (r.kept != 0 && r.scale + 63 - std::countl_zero(r.kept) > f.maxExponent)
        r.infinite = true;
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
    // Callers pass a value whose top set bit is bit 127 or 126.
    if (!(hi & TopBit)) {
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        --exponent;
    }
    return {negative, exponent, hi, lo};
}

struct Product {
    uint64_t hi;
    uint64_t lo;
};

Product multiply64(uint64_t a, uint64_t b)
{
    const uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32;
    const uint64_t bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFF) + (hl & 0xFFFFFFFF);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFF)};
}

// (high * 2^64 + low) / divisor for a divisor with its top bit set and
// high < divisor; the quotient fits 64 bits. Two-digit long division in
// base 2^32 (Knuth's algorithm D), so it needs no 128-bit type.
uint64_t divide128(uint64_t high, uint64_t low, uint64_t divisor, uint64_t &remainder)
{
    constexpr uint64_t Base = uint64_t(1) << 32;
    const uint64_t dHi = divisor >> 32, dLo = divisor & 0xFFFFFFFF;
    const uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFF;

    uint64_t q1 = high / dHi;
    uint64_t rest = high - q1 * dHi;
    while (q1 >= Base || q1 * dLo > ((rest << 32) | n1)) {
        --q1;
        rest += dHi;
        if (rest >= Base)
            break;
    }
    const uint64_t middle = (high << 32) + n1 - q1 * divisor;

    uint64_t q0 = middle / dHi;
    rest = middle - q0 * dHi;
    while (q0 >= Base || q0 * dLo > ((rest << 32) | n0)) {
        --q0;
        rest += dHi;
        if (rest >= Base)
            break;
    }
    remainder = (middle << 32) + n0 - q0 * divisor;
    return (q1 << 32) + q0;
}

} // namespace

Extended Extended::infinity(bool negative)
{
    return fromParts(negative, MaxExponent + 1, TopBit);
}

Extended Extended::fromDouble(double value)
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

Extended Extended::fromInteger(uint64_t value)
{
    if (value == 0)
        return {};
    const int leading = std::countl_zero(value);
    return fromParts(false, 63 - leading, value << leading);
}

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.m_negative != b.m_negative;
    if (a.isInfinite() || b.isInfinite())
        return Extended::infinity(negative);
    if (a.isZero() || b.isZero())
        return Extended::fromParts(negative, 0, 0);
    const Product p = multiply64(a.m_significand, b.m_significand);
    return toExtended(round(normalised(negative, a.m_exponent + b.m_exponent + 1, p.hi, p.lo), ExtendedFormat));
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.m_negative != b.m_negative;
    if (a.isInfinite() || b.isZero())
        return Extended::infinity(negative);
    if (a.isZero() || b.isInfinite())
        return Extended::fromParts(negative, 0, 0);

    // 128 quotient bits of a/b, enough for any rounding; the remainder is sticky.
    uint64_t high = a.m_significand;
    int exponent = a.m_exponent - b.m_exponent;
    bool leadingOne = false;
    if (high >= b.m_significand) {
        high -= b.m_significand;
        leadingOne = true;
    }
    uint64_t remainder = 0;
    uint64_t qHi = divide128(high, 0, b.m_significand, remainder);
    uint64_t qLo = divide128(remainder, 0, b.m_significand, remainder);
    qLo |= remainder != 0;
    if (leadingOne) { // a 129-bit quotient: drop its last bit into the sticky bit
        qLo = (qLo >> 1) | (qLo & 1) | (qHi << 63);
        qHi = (qHi >> 1) | TopBit;
    } else {
        --exponent;
    }
    return toExtended(round(normalised(negative, exponent, qHi, qLo), ExtendedFormat));
}

std::partial_ordering operator<=>(Extended a, Extended b)
{
    // -0 and +0 are equal; a zero sorts between the negative and the positive values.
    const int aSign = a.isZero() ? 0 : (a.m_negative ? -1 : 1);
    const int bSign = b.isZero() ? 0 : (b.m_negative ? -1 : 1);
    if (aSign != bSign || aSign == 0)
        return aSign <=> bSign;
    const std::strong_ordering byMagnitude = a.m_exponent != b.m_exponent
        ? a.m_exponent <=> b.m_exponent
        : a.m_significand <=> b.m_significand;
    return aSign < 0 ? 0 <=> byMagnitude : byMagnitude;
}

double Extended::toDouble() const
{
    if (isInfinite())
        return m_negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (isZero())
        return m_negative ? -0.0 : 0.0;
    const Rounded r = round({m_negative, m_exponent, m_significand, 0}, DoubleFormat);
    if (r.infinite)
        return m_negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    const double magnitude = std::ldexp(double(r.kept), r.scale); // exact: kept has at most 53 bits
    return m_negative ? -magnitude : magnitude;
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
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    return kept;
}

} // namespace sorvani
