// SPDX-License-Identifier: MIT
#include "fast/RoundedTwice.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>

namespace sorvani {
namespace {

enum class Operation { Quotient, Product };

struct Case {
    const char *name;
    Operation operation;
    double a;
    double b;
    double twice; // rounded to 64 bits, then to a double
    double once;  // rounded straight to a double, as the processor does
};

// The first two are ties after the first rounding, where the processor's
// single rounding gives the other neighbour. The third lies just below 1, in
// the narrow interval below a power of two: rounding upward, the processor
// gives 1. The rest agree.
const Case Cases[] = {
    {"quotient_on_a_tie", Operation::Quotient, 0x1.c017ae147ae14p+10, 0x1.b2f5810624dd3p+9, 0x1.07bad8ae6100cp+1,
     0x1.07bad8ae6100dp+1},
    {"product_on_a_tie", Operation::Product, 0x1.5838d70a3d70ap+15, 0x1.fe28f5c28f5c3p+7, 0x1.56fc27de00d1cp+23,
     0x1.56fc27de00d1bp+23},
    {"product_just_below_one", Operation::Product, 0x1.ed05763f6c6f5p-1, 0x1.09dac8667dc13p+0, 0x1.fffffffffffffp-1,
     0x1.fffffffffffffp-1},
    {"hundred_marks_in_euros", Operation::Quotient, 100, 1.95583, 51.129188119621848, 51.129188119621848},
    {"one_euro_in_lire", Operation::Product, 1, 1936.27, 1936.27, 1936.27},
    {"cents", Operation::Quotient, 1999, 100, 19.99, 19.99},
};

void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

double compute(const Case &c)
{
    return c.operation == Operation::Quotient ? QuotientRoundedTwice(c.a, c.b) : ProductRoundedTwice(c.a, c.b);
}

// What the processor gives on its own, where the compiler cannot fold it.
double processorResult(const Case &c)
{
    volatile double a = c.a, b = c.b;
    return c.operation == Operation::Quotient ? a / b : a * b;
}

class RoundedTwice : public testing::TestWithParam<Case> {};

TEST_P(RoundedTwice, GivesTheTwiceRoundedResult)
{
    const Case &c = GetParam();
    ASSERT_EQ(processorResult(c), c.once) << "the case no longer shows what it is for";
    EXPECT_EQ(compute(c), c.twice);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundedTwice, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Sets the processor's rounding for one scope.
class ProcessorRounding {
public:
    explicit ProcessorRounding(int mode) : m_previous(std::fegetround()) { m_set = std::fesetround(mode) == 0; }
    ~ProcessorRounding() { std::fesetround(m_previous); }
    bool set() const { return m_set; }

private:
    int m_previous;
    bool m_set = false;
};

TEST(RoundedTwiceUnderOtherRounding, ResultsDoNotChange)
{
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        const ProcessorRounding rounding(mode);
        if (!rounding.set())
            GTEST_SKIP() << "the processor does not offer rounding mode " << mode;
        bool processorDiffers = false;
        for (const Case &c : Cases) {
            EXPECT_EQ(compute(c), c.twice) << c.name << " under rounding mode " << mode;
            processorDiffers = processorDiffers || processorResult(c) != c.once;
        }
        EXPECT_TRUE(processorDiffers) << "rounding mode " << mode << " changed none of the processor's results";
    }
}

} // namespace
} // namespace sorvani
