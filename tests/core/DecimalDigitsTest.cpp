// SPDX-License-Identifier: MIT
#include "fast/EverydayDigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace sorvani {
namespace {

void expectSameAsGeneral(double x)
{
    if (const std::optional<Digits> everyday = EverydayDigitsOf(x)) {
        const Digits general = DigitsOf(x);
        EXPECT_EQ(everyday->value, general.value) << "x = " << std::hexfloat << x;
        EXPECT_EQ(everyday->exponent, general.exponent) << "x = " << std::hexfloat << x;
    }
}

TEST(EverydayDigits, TakeEverydayResults)
{
    for (const double x : {0.0001, 0.005, 0.5, 1.0, 9.995, 10.0, 15.999, 16.0, 51.129188119621848, 1936.27, 99999.99,
                           193626980.64, 123456789012345.6, 1e30})
        EXPECT_TRUE(EverydayDigitsOf(x).has_value()) << x;
}

TEST(EverydayDigits, LeaveTheRestToTheGeneralPath)
{
    for (const double x : {0.0, 1e-10, 4.9406564584124654e-324, 1e40, 1.7976931348623157e308, HUGE_VAL})
        EXPECT_FALSE(EverydayDigitsOf(x).has_value()) << x;
}

// Where the scaling changes course: around every power of two and of ten in
// the range, and around 16 times a power of ten, where a second division
// would start.
TEST(EverydayDigits, AgreeWithTheGeneralPathAtTheEdges)
{
    std::vector<double> edges;
    for (int e = -18; e <= 110; ++e)
        edges.push_back(std::ldexp(1.0, e));
    for (int n = -6; n <= 33; ++n) {
        edges.push_back(std::pow(10.0, n));
        edges.push_back(16 * std::pow(10.0, n));
    }
    for (const double edge : edges) {
        double below = edge, above = edge;
        for (int step = 0; step < 64; ++step) {
            expectSameAsGeneral(below);
            expectSameAsGeneral(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, HUGE_VAL);
        }
    }
}

TEST(EverydayDigits, AgreeWithTheGeneralPathOnRandomDoubles)
{
    std::mt19937_64 random(20011216);
    std::uniform_int_distribution<int> exponent(-20, 110);
    for (int i = 0; i < 200'000; ++i) {
        const double x = std::ldexp(1.0 + double(random() >> 11) * 0x1p-53, exponent(random));
        expectSameAsGeneral(x);
        expectSameAsGeneral(-x);
    }
    // Significands ending in a one and 28 zeros: times 10^17 = 5^17 * 2^17,
    // whose 5^17 is odd and has 40 bits, they give products with a tie just
    // below the 64 bits kept.
    for (int i = 0; i < 200'000; ++i) {
        const uint64_t significand = (uint64_t(1) << 52) | ((random() >> 35) << 29) | (uint64_t(1) << 28);
        expectSameAsGeneral(std::ldexp(double(significand), exponent(random) - 52));
    }
    // Everyday amounts in cents, the results the conversion shows most.
    for (int i = 0; i < 200'000; ++i)
        expectSameAsGeneral(double(random() % 100'000'000'000) / 100);
}

} // namespace
} // namespace sorvani
