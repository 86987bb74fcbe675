// SPDX-License-Identifier: MIT
// The answers to typed queries, without D-Bus: which texts convert, to what,
// and under which id. The D-Bus tests beside this file check that both
// desktops' interfaces pass the same answers on.

#include "SearchQuery.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using sorvani::AnswerForId;
using sorvani::AnswerSearchQuery;
using sorvani::SearchAnswer;
using sorvani::cli::DecimalConvention;

// The reading of the C locale, where the desktop names no language.
constexpr auto NoLanguage = DecimalConvention::Either;
// Reads "1.000" as a thousand and "1.000,50" as 1000.5.
constexpr auto German = DecimalConvention::Comma;
// Reads "1.000" as one and "1,000" as a thousand.
constexpr auto English = DecimalConvention::Point;

// One typed query and the titles it must give. The convention comes last and has a default, so
// that only the rows about a desktop language need to name one.
struct QueryRow {
    const char *name;
    std::string query;
    std::vector<std::string> titles; // in order; empty: no answer at all
    DecimalConvention convention = NoLanguage;
};

// Keeps the order of the answers, so comparing the result with a row also checks the order in
// which a desktop receives them.
std::vector<std::string> titlesOf(const std::vector<SearchAnswer> &answers)
{
    std::vector<std::string> titles;
    for (const SearchAnswer &answer : answers)
        titles.push_back(answer.title);
    return titles;
}

// Quotes the query so that leading, trailing or lone blanks can be seen in the output.
void PrintTo(const QueryRow &row, std::ostream *out)
{
    *out << '"' << row.query << '"';
}

class QueryTable : public testing::TestWithParam<QueryRow> {};

// Compares whole lists: a missing, additional or misplaced answer fails as a wrong amount does,
// and a row without titles demands that nothing is answered.
TEST_P(QueryTable, GivesTheWindowsResults)
{
    EXPECT_EQ(titlesOf(AnswerSearchQuery(GetParam().query, GetParam().convention)), GetParam().titles)
        << "query: " << GetParam().query;
}

// Ordered by currency code, as the answers must be. Amounts have at most four decimals and lose
// trailing zeros, hence "340.75 GRD" beside "40.3399 BEF".
const std::vector<std::string> OneEuroInEveryOtherCurrency = {
    "13.7603 ATS", "40.3399 BEF", "1.9558 DEM",  "166.386 ESP", "5.9457 FMK", "6.5596 FRF",
    "340.75 GRD",  "0.7876 IEP",  "1936.27 ITL", "40.3399 LUF", "2.2037 NLG", "200.482 PTE",
};

// The lambda at the end turns each row's name into its test name, so names must be unique and made
// of letters and digits. Without a target, an old currency goes to the euro and the euro to all
// twelve others. An amount of 1E305 EUR loses just the lira: times 1936.27 it would be about
// 1.94E308, above the largest double of about 1.80E308, while the other eleven still fit. The
// result takes over the decimal sign that was typed: "12,5" gives "24,4479".
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryTable,
    testing::Values(
        QueryRow{"SourceOnlyGoesToTheEuro", "100 DEM", {"51.1292 EUR"}},
        QueryRow{"LowerCaseCodes", "100 dem eur", {"51.1292 EUR"}},
        QueryRow{"MixedCaseKeywordIn", "100 Dem IN eur", {"51.1292 EUR"}},
        QueryRow{"KeywordTo", "100 DEM to ITL", {"98999.9131 ITL"}},
        QueryRow{"KeywordNach", "100 DEM nach ITL", {"98999.9131 ITL"}},
        QueryRow{"FimIsTheMarkka", "100 fim", {"16.8188 EUR"}},
        QueryRow{"FimAsTarget", "1 EUR FIM", {"5.9457 FMK"}},
        QueryRow{"CommaKeptInTheResult", "12,5 EUR DEM", {"24,4479 DEM"}},
        QueryRow{"NegativeAmount", "-5 EUR DEM", {"-9.7791 DEM"}},
        // ---- amounts as the desktop's language writes them
        QueryRow{"GermanPointSeparatesThousands", "1.000 DEM", {"511.2919 EUR"}, German},
        QueryRow{"GermanThousandsAndDecimalComma", "1.000,50 ATS", {"72,7092 EUR"}, German},
        QueryRow{"GermanDecimalPointIsNoAmount", "8.99 DEM", {}, German},
        QueryRow{"EnglishPointIsADecimalPoint", "1.000 ATS", {"0.0727 EUR"}, English},
        QueryRow{"EnglishCommaSeparatesThousands", "1,000 ATS", {"72.6728 EUR"}, English},
        QueryRow{"NoLanguageLeavesThousandsOpen", "1.000 ATS", {}},
        QueryRow{"NoLanguageReadsWhatTellsItsSign", "1.000,50 ATS", {"72,7092 EUR"}},
        QueryRow{"SpacedThousandsAreNoQuery", "1 000 ATS", {}},
        QueryRow{"TrailingMinus", "5- EUR DEM", {"-9.7791 DEM"}},
        // ---- the names people write
        QueryRow{"Dm", "100 DM", {"51.1292 EUR"}},
        QueryRow{"DMark", "100 D-Mark", {"51.1292 EUR"}},
        QueryRow{"Mark", "100 Mark", {"51.1292 EUR"}},
        QueryRow{"Schilling", "5 Schilling", {"0.3634 EUR"}},
        QueryRow{"SchillingPluralAsTarget", "1 Euro in Schillinge", {"13.7603 ATS"}},
        QueryRow{"Francs", "10 francs", {"1.5245 EUR"}},
        QueryRow{"Lire", "1000 Lire", {"0.5165 EUR"}},
        QueryRow{"Gulden", "1 Gulden", {"0.4538 EUR"}},
        QueryRow{"Pesetas", "100 Pesetas", {"0.601 EUR"}},
        QueryRow{"Escudos", "100 Escudos", {"0.4988 EUR"}},
        QueryRow{"Drachmen", "100 Drachmen", {"0.2935 EUR"}},
        QueryRow{"Pfund", "1 Pfund", {"1.2697 EUR"}},
        QueryRow{"Punt", "1 Punt", {"1.2697 EUR"}},
        QueryRow{"Finnmark", "1 Finnmark", {"0.1682 EUR"}},
        QueryRow{"Markka", "1 Markka", {"0.1682 EUR"}},
        QueryRow{"EuroSignToMark", "100 € in DM", {"195.583 DEM"}},
        QueryRow{"EuroSignWithTheAmount", "100€ DM", {"195.583 DEM"}},
        QueryRow{"EuroWord", "1 Euro nach Mark", {"1.9558 DEM"}},
        QueryRow{"UnknownName", "100 Taler", {}},
        QueryRow{"TabsAndBlanksAroundWords", "  100\tDEM  ", {"51.1292 EUR"}},
        QueryRow{"SameCurrencyWhenAskedFor", "100 EUR EUR", {"100 EUR"}},
        QueryRow{"ExponentFormKeepsItsBlank", "2E36 EUR EUR", {" 2.0E+0036 EUR"}},
        QueryRow{"EuroAmountGoesToAllTwelve", "1 EUR", OneEuroInEveryOtherCurrency},
        QueryRow{"OverflowingTargetIsLeftOut",
                 "1E305 EUR",
                 {" 1.4E+0306 ATS", " 4.0E+0306 BEF", " 2.0E+0305 DEM", " 1.7E+0307 ESP", " 5.9E+0305 FMK",
                  " 6.6E+0305 FRF", " 3.4E+0307 GRD", " 7.9E+0304 IEP", " 4.0E+0306 LUF", " 2.2E+0305 NLG",
                  " 2.0E+0307 PTE"}},
        QueryRow{"OverflowGivesNothing", "1E400 DEM", {}},
        QueryRow{"EmptyQuery", "", {}},
        QueryRow{"BlanksOnly", "   ", {}},
        QueryRow{"AmountOnly", "100", {}},
        QueryRow{"CodeOnly", "DEM", {}},
        QueryRow{"Nonsense", "hello world", {}},
        QueryRow{"UnknownCode", "100 XYZ", {}},
        QueryRow{"KeywordWithoutTarget", "100 DEM in", {}},
        QueryRow{"UnknownKeyword", "100 DEM für EUR", {}},
        QueryRow{"TwoTargets", "100 DEM EUR ITL", {}},
        QueryRow{"WordAfterTheTarget", "100 DEM in EUR bitte", {}},
        QueryRow{"CodeGluedToTheAmount", "100DEM", {"51.1292 EUR"}},
        QueryRow{"SignOfTheAmountAndAnotherSource", "100€ DM in EUR", {}},
        QueryRow{"AmountLongerThanTheField", "1234567890123456 DEM", {}},
        QueryRow{"AmountThatIsACode", "DEM DEM", {}}),
    [](const testing::TestParamInfo<QueryRow> &info) { return std::string(info.param.name); });

// An answer holds its id, title, description and flag, in this order. The id is the query in one
// fixed spelling: codes in capitals, no keyword, the target always written out. The flag is that
// of the target.
TEST(SearchAnswer, NamesItsConversionAndItsFlag)
{
    const std::vector<SearchAnswer> answers = AnswerSearchQuery("100 dem nach itl", NoLanguage);
    // Stops here on an empty list, which the index below must not touch.
    ASSERT_EQ(answers.size(), 1u);
    // The conversion must not round on its way through the euro: 100 DEM are 51.129188 EUR, which
    // gives 98999.9131 ITL, while the rounded 51.1292 would give 98999.936.
    EXPECT_EQ(answers[0], (SearchAnswer{"100 DEM ITL", "98999.9131 ITL", "100 DEM \u2192 ITL", sorvani::ITL}));

    const std::vector<SearchAnswer> fromMarkka = AnswerSearchQuery("0,5 FIM", NoLanguage);
    ASSERT_EQ(fromMarkka.size(), 1u);
    // The typed FIM turns into FMK in the id and description, and the missing target into EUR.
    EXPECT_EQ(fromMarkka[0], (SearchAnswer{"0,5 FMK EUR", "0,0841 EUR", "0,5 FMK \u2192 EUR", sorvani::EUR}));
}

// The description shows the amount as read, so that a reading is never hidden.
TEST(SearchAnswer, ShowsTheAmountAsRead)
{
    const std::vector<SearchAnswer> thousand = AnswerSearchQuery("1.000 DM", German);
    ASSERT_EQ(thousand.size(), 1u);
    // The thousands point is gone from the id too. That matters because AnswerForId is given no
    // convention, and without one "1.000" stays open.
    EXPECT_EQ(thousand[0], (SearchAnswer{"1000 DEM EUR", "511.2919 EUR", "1000 DEM \u2192 EUR", sorvani::EUR}));

    const std::vector<SearchAnswer> negative = AnswerSearchQuery("(1.234,50) Schilling", German);
    ASSERT_EQ(negative.size(), 1u);
    // Parentheses count as a minus sign. The decimal comma and the final zero of the amount stay
    // as typed.
    EXPECT_EQ(negative[0], (SearchAnswer{"-1234,50 ATS EUR", "-89,7146 EUR", "-1234,50 ATS \u2192 EUR", sorvani::EUR}));
}

// An id must be enough to rebuild the answer in full, whatever convention the query was read with.
TEST(SearchAnswer, IdGivesTheSameAnswerBack)
{
    // The last two queries need the German reading, so their ids must carry the amount without its
    // thousands point.
    for (const char *query : {"100 DEM", "12,5 EUR DEM", "-0 EUR", "2E36 EUR EUR", "1.000 ATS in IEP", "1.000,5 Mark"}) {
        for (const SearchAnswer &answer : AnswerSearchQuery(query, German)) {
            const std::optional<SearchAnswer> again = AnswerForId(answer.id);
            // Ends the test before an empty optional is dereferenced, and names the id that
            // failed.
            ASSERT_TRUE(again.has_value()) << answer.id;
            EXPECT_EQ(*again, answer);
        }
    }
}

// Queries that would convert are refused here unless they have the exact form of an id: "100 DEM"
// lacks its target, "100 DEM in EUR" has a keyword and "100 FIM EUR" uses a typed name instead of
// FMK. The form alone is not enough either, as "1E400 DEM EUR" overflows.
TEST(SearchAnswer, OnlyIdsNameAnAnswer)
{
    for (const char *notAnId : {"", "100 DEM", "100 DEM in EUR", "100 FIM EUR", "x DEM EUR", "100 DEM XYZ",
                                "1E400 DEM EUR", "1 EUR ITL extra"})
        EXPECT_FALSE(AnswerForId(notAnId).has_value()) << notAnId;
}

} // namespace
