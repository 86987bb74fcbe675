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

struct QueryRow {
    const char *name;
    std::string query;
    std::vector<std::string> titles; // in order; empty: no answer at all
};

std::vector<std::string> titlesOf(const std::vector<SearchAnswer> &answers)
{
    std::vector<std::string> titles;
    for (const SearchAnswer &answer : answers)
        titles.push_back(answer.title);
    return titles;
}

void PrintTo(const QueryRow &row, std::ostream *out)
{
    *out << '"' << row.query << '"';
}

class QueryTable : public testing::TestWithParam<QueryRow> {};

TEST_P(QueryTable, GivesTheWindowsResults)
{
    EXPECT_EQ(titlesOf(AnswerSearchQuery(GetParam().query)), GetParam().titles) << "query: " << GetParam().query;
}

const std::vector<std::string> OneEuroInEveryOtherCurrency = {
    "13.7603 ATS", "40.3399 BEF", "1.9558 DEM",  "166.386 ESP", "5.9457 FMK", "6.5596 FRF",
    "340.75 GRD",  "0.7876 IEP",  "1936.27 ITL", "40.3399 LUF", "2.2037 NLG", "200.482 PTE",
};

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
        QueryRow{"PointIsADecimalPointNotAThousandsSeparator", "1.000 ATS", {"0.0727 EUR"}},
        QueryRow{"BothSeparatorsAreNoAmount", "1.000,50 ATS", {}},
        QueryRow{"SpacedThousandsAreNoQuery", "1 000 ATS", {}},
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
        QueryRow{"CodeGluedToTheAmount", "100DEM", {}},
        QueryRow{"AmountLongerThanTheField", "1234567890123456 DEM", {}},
        QueryRow{"AmountThatIsACode", "DEM DEM", {}}),
    [](const testing::TestParamInfo<QueryRow> &info) { return std::string(info.param.name); });

TEST(SearchAnswer, NamesItsConversionAndItsFlag)
{
    const std::vector<SearchAnswer> answers = AnswerSearchQuery("100 dem nach itl");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (SearchAnswer{"100 DEM ITL", "98999.9131 ITL", "100 DEM \u2192 ITL", sorvani::ITL}));

    const std::vector<SearchAnswer> fromMarkka = AnswerSearchQuery("0,5 FIM");
    ASSERT_EQ(fromMarkka.size(), 1u);
    EXPECT_EQ(fromMarkka[0], (SearchAnswer{"0,5 FMK EUR", "0,0841 EUR", "0,5 FMK \u2192 EUR", sorvani::EUR}));
}

TEST(SearchAnswer, IdGivesTheSameAnswerBack)
{
    for (const char *query : {"100 DEM", "12,5 EUR DEM", "-0 EUR", "2E36 EUR EUR", "1.000 ATS in IEP"}) {
        for (const SearchAnswer &answer : AnswerSearchQuery(query)) {
            const std::optional<SearchAnswer> again = AnswerForId(answer.id);
            ASSERT_TRUE(again.has_value()) << answer.id;
            EXPECT_EQ(*again, answer);
        }
    }
}

TEST(SearchAnswer, OnlyIdsNameAnAnswer)
{
    for (const char *notAnId : {"", "100 DEM", "100 DEM in EUR", "100 FIM EUR", "x DEM EUR", "100 DEM XYZ",
                                "1E400 DEM EUR", "1 EUR ITL extra"})
        EXPECT_FALSE(AnswerForId(notAnId).has_value()) << notAnId;
}

} // namespace
