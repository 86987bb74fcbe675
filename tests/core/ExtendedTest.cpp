// SPDX-License-Identifier: MIT
#include "Extended.h"
#include "PowersOfTen.h"
#include "WideArithmetic.h"

#ifdef SORVANI_HAVE_X87
#include "HardwareExtended.h" // the x87 unit as the oracle
#endif

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace sorvani {
namespace {

// 10^n as an exact big integer (little-endian 32-bit limbs), rounded to 64
// bits with ties to even: an independent derivation of the table's constants.
Extended exactPowerOfTen(unsigned n)
{
    // Starts as 10^0 and is multiplied by ten n times. The carry stays below 10, so limb * 10 +
    // carry always fits 64 bits.
    std::vector<uint32_t> limbs{1};
    for (unsigned i = 0; i < n; ++i) {
        uint64_t carry = 0;
        for (uint32_t &limb : limbs) {
            const uint64_t v = uint64_t(limb) * 10 + carry;
            limb = uint32_t(v);
            carry = v >> 32;
        }
        // A limb is added only for a carry that is not 0, so the last limb is never 0. The search
        // for the top bit depends on this, as __builtin_clz(0) is undefined.
        if (carry)
            limbs.push_back(uint32_t(carry));
    }
    // Positions below 0 read as zero bits, which fills up the small powers. For 10^3, ten bits
    // long, top is 9 and the lowest 54 bits of the significand come from there.
    auto bit = [&](int64_t i) { return i >= 0 && (limbs[size_t(i / 32)] >> (i % 32)) & 1; };
    const int64_t top = int64_t(limbs.size()) * 32 - 1 - __builtin_clz(limbs.back());
    uint64_t significand = 0;
    for (int64_t i = top; i > top - 64; --i)
        significand = (significand << 1) | bit(i);
    // True if anything is set below the first dropped bit, which tells an exact tie from a value
    // above the half.
    bool sticky = false;
    for (int64_t i = top - 65; i >= 0 && !sticky; --i)
        sticky = bit(i);
    int exponent = int(top);
    if (bit(top - 64) && (sticky || (significand & 1))) {
        // A significand of 64 ones wraps to 0 when rounded up. The value is then the next power of
        // two: the top bit alone, with an exponent one higher.
        if (++significand == 0) {
            significand = uint64_t(1) << 63;
            ++exponent;
        }
    }
    return Extended::fromParts(false, exponent, significand);
}

TEST(PowersOfTen, AreTheExactPowersRoundedTo64Bits)
{
    // Any n up to 5119 is a sum of at most one entry from each of the three groups, for example
    // 5000 = 4608 + 384 + 8.
    std::vector<unsigned> steps;
    for (unsigned n = 0; n < 32; ++n)
        steps.push_back(n);
    for (unsigned n = 32; n < 512; n += 32)
        steps.push_back(n);
    for (unsigned n = 512; n <= 4608; n += 512)
        steps.push_back(n);
    for (unsigned n : steps) {
        const Extended expected = exactPowerOfTen(n);
        const Extended table = PowerOfTenStep(n);
        EXPECT_EQ(table.binaryExponent(), expected.binaryExponent()) << "10^" << n;
        EXPECT_EQ(table.significand(), expected.significand()) << "10^" << n;
    }
    // The next step after 4608 lies beyond the largest extended value, which is about 1.2 *
    // 10^4932.
    EXPECT_TRUE(PowerOfTenStep(5120).isInfinite());
}

TEST(PowersOfTen, ScaleStepByStepAndSaturate)
{
    const Extended one = Extended::fromInteger(1);
    EXPECT_EQ(MultiplyByPowerOfTen(one, 17).toDouble(), 1e17);
    EXPECT_EQ(DivideByPowerOfTen(Extended::fromInteger(5), 3).toDouble(), 0.005);
    // Each part of 5000 is finite as a power of its own, so the range is left only while they are
    // multiplied together. The UINT64_MAX cases make sure that a huge count saturates as well.
    EXPECT_TRUE(MultiplyByPowerOfTen(one, 5000).isInfinite());
    EXPECT_TRUE(DivideByPowerOfTen(one, 5000).isZero());
    EXPECT_TRUE(MultiplyByPowerOfTen(one, UINT64_MAX).isInfinite());
    EXPECT_TRUE(DivideByPowerOfTen(one, UINT64_MAX).isZero());
}

#ifdef SORVANI_HAVE_X87
// Operands that make the hard cases likely: exact ties (few significant bits),
// results around the overflow threshold, far down in the denormal range, and
// doubles of every kind, subnormals included.
class OperandSource {
public:
    // A fixed seed repeats the same samples in each run of a build, so the sample number in a
    // failure message can be found again.
    explicit OperandSource(uint64_t seed) : m_random(seed) {}

    Extended next()
    {
        switch (m_random() % 6) {
        case 0: return Extended::fromDouble(randomDouble());
        case 1: return shortSignificand();
        case 2: return withExponent(int(m_random() % 64) - 32);
        // The exponents run from 8100 to 8299, so a product of two has one from about 16200 to
        // 16600, on both sides of the largest, 16383. The negative ones do the same around -16382.
        case 3: return withExponent(int(m_random() % 200) + 8100);  // squares reach the top
        case 4: return withExponent(-int(m_random() % 200) - 8100); // and the denormals
        default: return withExponent(int(m_random() % 32766) - 16382);
        }
    }

    double randomDouble()
    {
        uint64_t bits = m_random();
        // One time in four the exponent bits are cleared, while the sign and the fraction stay.
        if (m_random() % 4 == 0)
            bits &= 0x800FFFFFFFFFFFFF; // subnormal
        double d;
        std::memcpy(&d, &bits, 8);
        // Random bits may also form an infinity or a NaN, which are replaced by an ordinary value.
        return std::isfinite(d) ? d : 1.5;
    }

private:
    Extended shortSignificand()
    {
        // Keeps the top 1 to 40 bits and clears the rest. Products of such numbers have at most 80
        // bits, so many end exactly halfway between two 64-bit results. The shift stays between 24
        // and 63; one of 64 would be undefined.
        const int bits = 1 + int(m_random() % 40);
        const uint64_t significand = (m_random() | (uint64_t(1) << 63)) & ~((uint64_t(1) << (64 - bits)) - 1);
        return Extended::fromParts(m_random() & 1, int(m_random() % 40) - 20, significand);
    }
    Extended withExponent(int exponent)
    {
        // Setting the top bit keeps the significand normalised, whatever the random bits are.
        return Extended::fromParts(m_random() & 1, exponent, m_random() | (uint64_t(1) << 63));
    }

    std::mt19937_64 m_random;
};

constexpr int Samples = 2'000'000;

TEST(ExtendedAgainstHardware, MultiplyAndDivide)
{
    OperandSource source(20011215);
    for (int i = 0; i < Samples; ++i) {
        const Extended a = source.next(), b = source.next();
        // volatile makes the compiler load the operands and calculate at run time, so that the
        // processor gives the result to compare with.
        const volatile long double ha = toHardware(a), hb = toHardware(b);
        ASSERT_TRUE(sameValue(a * b, fromHardware(ha * hb))) << "multiply, sample " << i;
        ASSERT_TRUE(sameValue(a / b, fromHardware(ha / hb))) << "divide, sample " << i;
    }
}

TEST(ExtendedAgainstHardware, RoundToDouble)
{
    OperandSource source(42);
    for (int i = 0; i < Samples; ++i) {
        Extended a = source.next();
        // Odd samples get the largest exponent of a double, where rounding up can overflow. Even
        // ones go from -1022 down to -1090, past the smallest subnormal, 2^-1074.
        if (i % 3 == 0) // around the double's range: overflow threshold and subnormals
            a = Extended::fromParts(a.isNegative(), i % 2 ? 1023 : -1022 - int(i % 70), a.significand());
        const volatile long double ha = toHardware(a);
        const double expected = (double)ha;
        const double found = a.toDouble();
        // Compares the bits, because == would take -0 and +0 as equal.
        ASSERT_EQ(std::memcmp(&expected, &found, 8), 0) << "sample " << i << ": " << expected << " vs " << found;
    }
}

TEST(ExtendedAgainstHardware, WidenCompareAndRoundToInteger)
{
    OperandSource source(7);
    for (int i = 0; i < Samples; ++i) {
        const double d = source.randomDouble();
        ASSERT_TRUE(sameValue(Extended::fromDouble(d), fromHardware((long double)d))) << d;

        const Extended a = source.next(), b = source.next();
        const long double ha = toHardware(a), hb = toHardware(b);
        ASSERT_EQ(a < b, ha < hb) << "sample " << i;
        ASSERT_EQ(a == b, ha == hb) << "sample " << i;

        // Values below 2^64, with many exact halves.
        const Extended c = Extended::fromParts(false, int(i % 66) - 2, b.significand() & ~uint64_t(i % 7 ? 0 : 0xFFFF));
        // The exponents run from -2 to 63, so the result always fits 64 bits. nearbyintl() rounds
        // ties to even in the default mode, and toInteger() has to do the same.
        ASSERT_EQ(c.toInteger(), (uint64_t)std::nearbyintl(toHardware(c))) << "sample " << i;

        const uint64_t n = source.next().significand() >> (i % 64);
        ASSERT_TRUE(sameValue(Extended::fromInteger(n), fromHardware((long double)n)));
    }
}
#endif

TEST(WideArithmetic, PortableFormsAgreeWithTheProcessor)
{
    std::mt19937_64 random(1);
    for (int i = 0; i < 1'000'000; ++i) {
        // The shifts vary the lengths of the operands, so that short and long factors meet in many
        // combinations.
        const uint64_t a = random() >> (i % 64), b = random() >> (i % 7 * 9);
        const wide::Product portable = wide::multiplyPortable(a, b), native = wide::multiply(a, b);
        ASSERT_EQ(portable.hi, native.hi) << a << " * " << b;
        ASSERT_EQ(portable.lo, native.lo) << a << " * " << b;

        // Divisors with their top bit set and dividends below them, as the division uses them;
        // every fourth one is the largest quotient's edge.
        const uint64_t divisor = random() | (uint64_t(1) << 63);
        // The high half must be below the divisor, or the quotient would need more than 64 bits.
        const uint64_t high = i % 4 == 0 ? divisor - 1 : random() % divisor;
        uint64_t portableRest = 0, nativeRest = 0;
        ASSERT_EQ(wide::dividePortable(high, divisor, portableRest), wide::divide(high, divisor, nativeRest))
            << high << ":0 / " << divisor;
        ASSERT_EQ(portableRest, nativeRest);
    }
}

TEST(Extended, OverflowBecomesInfiniteAndUnderflowZero)
{
    const Extended big = Extended::fromParts(false, Extended::MaxExponent, ~uint64_t(0));
    EXPECT_TRUE((big * Extended::fromInteger(2)).isInfinite());
    const Extended tiny = Extended::fromParts(false, Extended::MinExponent, uint64_t(1) << 63);
    // Lies 100 binary places below the smallest normal value, further than the 63 that denormals
    // reach.
    const Extended nothing = tiny / Extended::fromParts(false, 100, uint64_t(1) << 63);
    EXPECT_TRUE(nothing.isZero());
    EXPECT_EQ((Extended::fromDouble(DBL_MAX) * Extended::fromInteger(1)).toDouble(), DBL_MAX);
    // Twice DBL_MAX is still finite as an Extended, whose exponent goes much further. It turns
    // infinite only when it is rounded to a double.
    EXPECT_TRUE(std::isinf((Extended::fromDouble(DBL_MAX) * Extended::fromInteger(2)).toDouble()));
}

} // namespace
} // namespace sorvani
