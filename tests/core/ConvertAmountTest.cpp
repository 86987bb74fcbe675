#include "ConvertAmount.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

namespace sorvani {

// Found by argument-dependent lookup, so failures print the text or the failure.
void PrintTo(const ConversionOutcome &outcome, std::ostream *os)
{
    if (outcome.ok())
        *os << '"' << outcome.text() << '"';
    else
        *os << (outcome.failure() == ConversionFailure::Overflow ? "overflow" : "invalid amount");
}

namespace {

constexpr CurrencyIndex EUR = 0, BEF = 2, DEM = 3, IEP = 8, ITL = 9, LUF = 10;

struct Conversion {
    const char *name;
    std::string amount;
    CurrencyIndex source;
    CurrencyIndex target;
    int decimals;
    ConversionOutcome expected;
};

std::ostream &operator<<(std::ostream &os, const Conversion &c) { return os << c.name << " (" << c.amount << ")"; }

class ConvertAmountTable : public testing::TestWithParam<Conversion> {};

TEST_P(ConvertAmountTable, GivesExactText)
{
    const Conversion &c = GetParam();
    EXPECT_EQ(ConvertAmount(c.amount, c.source, c.target, c.decimals), c.expected);
}

std::string rowName(const testing::TestParamInfo<Conversion> &info) { return info.param.name; }

constexpr auto Invalid = ConversionFailure::InvalidAmount;
constexpr auto Overflow = ConversionFailure::Overflow;

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ConvertAmountTable, testing::Values(
    Conversion{"MarkToEuro4", "100", DEM, EUR, 4, std::string("51.1292 EUR")},
    Conversion{"MarkToEuro2", "100", DEM, EUR, 2, std::string("51.13 EUR")},
    Conversion{"EuroToMark2", "1", EUR, DEM, 2, std::string("1.96 DEM")},
    Conversion{"EuroToMark4", "1", EUR, DEM, 4, std::string("1.9558 DEM")},
    Conversion{"EuroToLira", "1", EUR, ITL, 4, std::string("1936.27 ITL")},
    Conversion{"LiraToEuro2", "1000", ITL, EUR, 2, std::string("0.52 EUR")},
    Conversion{"LiraToEuro4", "1000", ITL, EUR, 4, std::string("0.5165 EUR")},
    Conversion{"CommaKeptInResult", "0,01", EUR, ITL, 2, std::string("19,36 ITL")},
    Conversion{"CommaTrimmed", "12,5", EUR, EUR, 2, std::string("12,5 EUR")},
    Conversion{"TrailingZeroTrimmed", "12.50", EUR, EUR, 4, std::string("12.5 EUR")},
    Conversion{"ExponentInInput", "1e3", EUR, EUR, 2, std::string("1000 EUR")},
    Conversion{"Negative", "-5", EUR, DEM, 2, std::string("-9.78 DEM")},
    Conversion{"NegativeRoundsToMinusZero", "-0,004", EUR, EUR, 2, std::string("-0 EUR")},
    Conversion{"FirstStageLandsOnTie", "0,015", EUR, EUR, 2, std::string("0,02 EUR")},
    Conversion{"ExactTieRoundsUp", "1.125", EUR, EUR, 2, std::string("1.13 EUR")},
    Conversion{"ExactTieKeptAtFour", "1.125", EUR, EUR, 4, std::string("1.125 EUR")},
    Conversion{"BelowTieRoundsDown", "2.675", EUR, EUR, 2, std::string("2.67 EUR")},
    Conversion{"BelowTieTrimmedToInteger", "1.005", EUR, EUR, 2, std::string("1 EUR")},
    Conversion{"PointAlone", ".", EUR, EUR, 2, std::string("0 EUR")},
    Conversion{"LargestToLira", "999999999999999", EUR, ITL, 2, std::string("1936269999999997950 ITL")},
    Conversion{"LargestFromLira", "999999999999999", ITL, EUR, 4, std::string("516456899089.486 EUR")},
    Conversion{"ZerosBeyondEighteenDigits", "1E36", EUR, EUR, 4, std::string("1000000000000000042000000000000000000 EUR")},
    Conversion{"ExponentForm", "2E36", EUR, EUR, 4, std::string(" 2.0E+0036 EUR")},
    Conversion{"ExponentFormToLira", "2E36", EUR, ITL, 2, std::string(" 3.9E+0039 ITL")},
    Conversion{"NegativeExponentForm", "-2E36", EUR, EUR, 2, std::string("-2.0E+0036 EUR")},
    Conversion{"ExponentFormIgnoresDecimals", "1E40", EUR, EUR, 2, std::string(" 1.0E+0040 EUR")},
    Conversion{"OverflowToLira", "1E305", EUR, ITL, 2, Overflow},
    Conversion{"OverflowOfAmount", "1E400", EUR, EUR, 2, Overflow},
    Conversion{"TrailingBlank", "1 ", EUR, DEM, 4, Invalid},
    Conversion{"BothSeparators", "1.000,50", EUR, DEM, 2, Invalid}),
    rowName);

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
        const std::string number = there.text().substr(0, there.text().size() - 4);
        EXPECT_EQ(ConvertAmount(number, LUF, BEF, 4), ConversionOutcome(number + " BEF")) << amount;
    }
}

TEST(ConvertAmount, DoesNotDependOnTheLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(ConvertAmount("100", DEM, EUR, 4), ConversionOutcome(std::string("51.1292 EUR")));
    EXPECT_EQ(ConvertAmount("0,01", EUR, ITL, 2), ConversionOutcome(std::string("19,36 ITL")));
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
} // namespace sorvani
