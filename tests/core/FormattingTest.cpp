// SPDX-License-Identifier: MIT
#include "Formatting.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvani {
namespace {

// Checks number formatting against fixed texts. One table runs every value through FormatNumber
// with two and with four decimals, covering ties, carries, signed zeros and the change to exponent
// form. A separate test pins the largest value still written out in full, and the last one feeds
// FormatNumberText and compares its trimmed() text.
struct Formatting {
    const char *name;
    double x;
    const char *twoDecimals;
    const char *fourDecimals;
};

class FormatNumberTable : public testing::TestWithParam<Formatting> {};

TEST_P(FormatNumberTable, RoundsInTwoStages)
{
    const Formatting &f = GetParam();
    EXPECT_EQ(FormatNumber(f.x, 2), f.twoDecimals);
    EXPECT_EQ(FormatNumber(f.x, 4), f.fourDecimals);
}

// From 2^120 on, the exponent form keeps one decimal whichever count is asked for, and a space
// stands where a minus would. 9.96e40 rounds to 10.0 and so carries into the exponent, giving
// 1.0E+0041.
INSTANTIATE_TEST_SUITE_P(SingleSteps, FormatNumberTable, testing::Values(
    Formatting{"HalfCent", 0.005, "0.01", "0.0050"},
    Formatting{"OneAndAHalfCents", 0.015, "0.02", "0.0150"},
    Formatting{"EighthOfEuro", 0.125, "0.13", "0.1250"},
    Formatting{"JustBelowTieOfOne", 1.005, "1.00", "1.0050"},
    Formatting{"JustBelowTieOfTwo", 2.675, "2.67", "2.6750"},
    Formatting{"JustBelowTen", 9.995, "9.99", "9.9950"},
    Formatting{"CarryIntoTens", 9.9999, "10.00", "9.9999"},
    Formatting{"CarryIntoHundreds", 99.995, "100.00", "99.9950"},
    Formatting{"SmallestFourDecimals", 0.00005, "0.00", "0.0001"},
    Formatting{"NegativeBelowCent", -0.004, "-0.00", "-0.0040"},
    Formatting{"FifteenDigitsBeforePoint", 123456789012345.6, "123456789012345.59", "123456789012345.5938"},
    Formatting{"OnlyEighteenDigitsKept", 1e35, "99999999999999996900000000000000000.00",
               "99999999999999996900000000000000000.0000"},
    Formatting{"NegativeZero", -0.0, "-0.00", "-0.0000"},
    Formatting{"SmallestSubnormal", 4.9406564584124654e-324, "0.00", "0.0000"},
    Formatting{"TenToSixteen", 16.0, "16.00", "16.0000"},
    Formatting{"LargestDouble", 1.7976931348623157e308, " 1.8E+0308", " 1.8E+0308"},
    Formatting{"FirstExponentForm", 1329227995784915872903807060280344576.0, " 1.3E+0036", " 1.3E+0036"},
    Formatting{"ExponentFormCarries", 9.96e40, " 1.0E+0041", " 1.0E+0041"},
    Formatting{"NegativeExponentForm", -2e36, "-2.0E+0036", "-2.0E+0036"}),
    [](const testing::TestParamInfo<Formatting> &info) { return std::string(info.param.name); });

TEST(FormatNumber, LastFixedFormIsJustBelowTwoToThe120)
{
    const double below = 1329227995784915725329854470603931648.0; // the double before 2^120
    EXPECT_EQ(FormatNumber(below, 2).find('E'), std::string::npos);
    // 37 digits before the point, then the point and two decimals: 40 characters.
    EXPECT_EQ(FormatNumber(below, 2).size(), 37u + 3u);
}

struct Trimming {
    double x;
    int decimals;
    char point;
    const char *trimmed;
};

// Zeros go only from the end of the decimals: 1000.00 becomes 1000 and keeps its own zeros. The
// exponent form is not trimmed, though its point still follows the chosen character.
TEST(NumberText, TrimDropsZerosThenPointOnly)
{
    const Trimming cases[] = {
        {12.5, 2, '.', "12.5"},     {1000, 2, '.', "1000"},    {0, 2, '.', "0"},      {-0.0, 4, '.', "-0"},
        {100, 4, '.', "100"},       {0.015, 4, '.', "0.015"},  {12.5, 4, ',', "12,5"}, {0.1234, 4, ',', "0,1234"},
        {9.9999, 2, ',', "10"},     {1000.5, 2, '.', "1000.5"}, {2e36, 4, '.', " 2.0E+0036"},
        {-2e36, 2, ',', "-2,0E+0036"},
    };
    for (const Trimming &t : cases) {
        const NumberText text = FormatNumberText(t.x, t.decimals, t.point);
        EXPECT_EQ(text.trimmed(), t.trimmed) << t.x << " with " << t.decimals << " decimals";
    }
}

} // namespace
} // namespace sorvani
