// SPDX-License-Identifier: MIT
#include "ConvertAmount.h"
#include "KnownConversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <vector>

namespace sorvani {

// Found by argument-dependent lookup, so failures print the text or the failure.
void PrintTo(const ConversionOutcome &outcome, std::ostream *os)
{
    // The outcome holds either a text or a failure, so ok() has to be asked before one of them is
    // read.
    if (outcome.ok())
        *os << '"' << outcome.text() << '"';
    else
        *os << (outcome.failure() == ConversionFailure::Overflow ? "overflow" : "invalid amount");
}

namespace {

// One row of the tables below. The amount is an owned string because some rows build theirs, such
// as the 100000 ones of VeryLong. The name is only a view and relies on text that outlives the
// row, as literals do.
struct Conversion {
    std::string_view name;
    std::string amount;
    CurrencyIndex source;
    CurrencyIndex target;
    int decimals;
    ConversionOutcome expected;
};

// GoogleTest prints the parameter of a failed row with this operator.
std::ostream &operator<<(std::ostream &os, const Conversion &c) { return os << c.name << " (" << c.amount << ")"; }

// Has no state of its own. It ties the single test body below to the groups of rows that are
// instantiated from it.
class ConvertAmountTable : public testing::TestWithParam<Conversion> {};

TEST_P(ConvertAmountTable, GivesExactText)
{
    const Conversion &c = GetParam();
    EXPECT_EQ(ConvertAmount(c.amount, c.source, c.target, c.decimals), c.expected);
}

// GoogleTest accepts only letters, digits and underscores here, and a name may occur only once
// within a group, so each new row needs a name that fits.
std::string rowName(const testing::TestParamInfo<Conversion> &info) { return std::string(info.param.name); }

constexpr auto Invalid = ConversionFailure::InvalidAmount;
constexpr auto Overflow = ConversionFailure::Overflow;

std::vector<Conversion> knownConversions()
{
    std::vector<Conversion> rows;
    for (const KnownConversion &known : KnownConversions) {
        // get_if gives null when the row expects a failure, and only then is the other alternative
        // read with std::get, which would throw if the row held a text.
        const auto *text = std::get_if<std::string_view>(&known.expected);
        rows.push_back({known.name, std::string(known.amount), known.source, known.target, known.decimals,
                        text ? ConversionOutcome(std::string(*text))
                             : ConversionOutcome(std::get<ConversionFailure>(known.expected))});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(KnownConversions, ConvertAmountTable, testing::ValuesIn(knownConversions()), rowName);

INSTANTIATE_TEST_SUITE_P(OddButValid, ConvertAmountTable, testing::Values(
    Conversion{"ExponentAlone", "E5", EUR, EUR, 2, std::string("0 EUR")},
    Conversion{"SignPointExponent", "+.e-3", EUR, EUR, 2, std::string("0 EUR")},
    Conversion{"LeadingBlanks", " -5", EUR, EUR, 2, std::string("-5 EUR")},
    Conversion{"MinusZero", "-0", EUR, EUR, 4, std::string("-0 EUR")},
    Conversion{"SignAndPoint", "-.", EUR, EUR, 2, std::string("-0 EUR")},
    Conversion{"PointAfterDigits", "5.", EUR, EUR, 2, std::string("5 EUR")},
    Conversion{"PointBeforeDigits", ".5", EUR, EUR, 4, std::string("0.5 EUR")},
    Conversion{"CommaWithoutDigits", ",", EUR, EUR, 2, std::string("0 EUR")},
    Conversion{"CommaAndExponent", "2,5e1", EUR, EUR, 2, std::string("25 EUR")},
    Conversion{"CommaInExponentForm", "2,0E36", EUR, EUR, 2, std::string(" 2,0E+0036 EUR")},
    Conversion{"ZeroWithHugeExponent", "0E999999999", EUR, EUR, 2, std::string("0 EUR")},
    Conversion{"UnderflowIsZero", "1E-400", EUR, EUR, 2, std::string("0 EUR")},
    Conversion{"NegativeUnderflowKeepsSign", "-1E-9999999999", EUR, EUR, 2, std::string("-0 EUR")},
    Conversion{"SubnormalAmount", "5E-324", EUR, EUR, 4, std::string("0 EUR")},
    Conversion{"FifteenCharacters", "123456789012345", EUR, EUR, 2, std::string("123456789012345 EUR")},
    Conversion{"TrimKeepsIntegerZeros", "100", EUR, EUR, 4, std::string("100 EUR")},
    Conversion{"RoundingCarriesIntoNewDigit", "9.9999", EUR, EUR, 2, std::string("10 EUR")},
    Conversion{"LargestDouble", "1.797693E308", EUR, EUR, 2, std::string(" 1.8E+0308 EUR")},
    Conversion{"JustBelowExponentForm", "1.3E36", EUR, EUR, 2, std::string("1300000000000000070000000000000000000 EUR")},
    Conversion{"BelgianToLuxembourg", "1234,5678", BEF, LUF, 4, std::string("1234,5678 LUF")},
    Conversion{"LuxembourgToBelgian", "0.0001", LUF, BEF, 4, std::string("0.0001 BEF")}),
    rowName);

// Many rows lie one step from a valid one above: "-" fails where "-." is -0, "e" fails where "E5"
// is 0, and "- 1" fails where " -5" is read. Fifteen characters are accepted and sixteen are not.
// NulByte passes its length, as the string would otherwise end before the zero byte.
INSTANTIATE_TEST_SUITE_P(Invalid, ConvertAmountTable, testing::Values(
    Conversion{"Empty", "", EUR, EUR, 2, Invalid},
    Conversion{"BlankOnly", " ", EUR, EUR, 2, Invalid},
    Conversion{"SignOnly", "-", EUR, EUR, 2, Invalid},
    Conversion{"BlanksAndSign", "  +", EUR, EUR, 2, Invalid},
    Conversion{"ExponentWithoutDigits", "1e", EUR, EUR, 2, Invalid},
    Conversion{"ExponentSignWithoutDigits", "1e+", EUR, EUR, 2, Invalid},
    Conversion{"LetterE", "e", EUR, EUR, 2, Invalid},
    Conversion{"Tab", "\t1", EUR, EUR, 2, Invalid},
    Conversion{"TwoSigns", "+-1", EUR, EUR, 2, Invalid},
    Conversion{"SignAfterBlankAfterSign", "- 1", EUR, EUR, 2, Invalid},
    Conversion{"TwoPoints", "1.2.3", EUR, EUR, 2, Invalid},
    Conversion{"TwoCommas", "1,2,3", EUR, EUR, 2, Invalid},
    Conversion{"PointInExponent", "1e2.5", EUR, EUR, 2, Invalid},
    Conversion{"Hexadecimal", "0x10", EUR, EUR, 2, Invalid},
    Conversion{"Infinity", "inf", EUR, EUR, 2, Invalid},
    Conversion{"OtherExponentLetter", "1d5", EUR, EUR, 2, Invalid},
    Conversion{"Umlaut", "\xc3\xa4", EUR, EUR, 2, Invalid},
    Conversion{"NulByte", std::string("1\0", 2), EUR, EUR, 2, Invalid},
    Conversion{"SixteenCharacters", "1234567890123456", EUR, EUR, 2, Invalid},
    Conversion{"VeryLong", std::string(100000, '1'), EUR, EUR, 2, Invalid}),
    rowName);

// The overflow can arise at each stage. 1.8E308 is already too large as an amount. 1.7E308 still
// fits a double, but leaves its range when divided by the Irish rate, which is below 1, or when
// multiplied by 1936.27 for lire. A negative amount gives the same failure.
INSTANTIATE_TEST_SUITE_P(Overflow, ConvertAmountTable, testing::Values(
    Conversion{"AmountBeyondDouble", "1.8E308", EUR, EUR, 2, Overflow},
    Conversion{"HugeExponent", "1E99999999999", EUR, EUR, 2, Overflow},
    Conversion{"NegativeAmountBeyondDouble", "-1E309", EUR, EUR, 2, Overflow},
    Conversion{"EuroAmountBeyondDouble", "1.7E308", IEP, EUR, 2, Overflow},
    Conversion{"ResultBeyondDouble", "1.7E308", EUR, ITL, 4, Overflow}),
    rowName);

TEST(ConvertAmount, SameRateBothWaysKeepsAmount)
{
    for (const char *amount : {"0.01", "1", "40,3399", "123456.7891", "-99999999"}) {
        const ConversionOutcome there = ConvertAmount(amount, BEF, LUF, 4);
        ASSERT_TRUE(there.ok()) << amount;
        // Cuts off the blank and the three letters of the currency, so "0.01 LUF" leaves "0.01",
        // which is then the amount for the way back.
        const std::string number = there.text().substr(0, there.text().size() - 4);
        EXPECT_EQ(ConvertAmount(number, LUF, BEF, 4), ConversionOutcome(number + " BEF")) << amount;
    }
}

TEST(ConvertAmount, DoesNotDependOnTheLocale)
{
    // Copied into a string, because the pointer that setlocale() returns may no longer be valid
    // after the next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // German uses the decimal comma, so reading or writing numbers through the C library's locale
    // would change one of these answers. The checks are EXPECT and not ASSERT, so that the old
    // locale is restored even after a failure.
    EXPECT_EQ(ConvertAmount("100", DEM, EUR, 4), ConversionOutcome(std::string("51.1292 EUR")));
    EXPECT_EQ(ConvertAmount("0,01", EUR, ITL, 2), ConversionOutcome(std::string("19,36 ITL")));
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
} // namespace sorvani
