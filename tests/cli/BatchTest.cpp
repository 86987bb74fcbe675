// SPDX-License-Identifier: MIT
#include "ConvertAmount.h"
#include "ProgramTexts.h"
#include "RunConverter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::string_literals;

namespace {

// Runs the converter with --batch on tab-separated lines of amount, source currency, target
// currency and decimals, and compares what it prints and its exit code with fixed expectations.
// The table holds short inputs, one rule each; the tests after it change the read size, add
// --number, or build inputs too large for a table row. They all rest on the same contract: one
// answer per input line, in input order, with a failed line answered in its place and the lines
// after it still converted.
const std::string InvalidAmount = InvalidAmountAnswer + "\n";
const std::string Overflow = OverflowAnswer + "\n";
const std::string NotFourFields = "ERROR\tbad-line\terwartet vier durch Tabulatoren getrennte Felder\n";
const std::string UnknownSource = "ERROR\tbad-line\tunbekannte Ausgangswährung\n";
const std::string UnknownTarget = "ERROR\tbad-line\tunbekannte Zielwährung\n";
const std::string BadDecimals = "ERROR\tbad-line\tNachkommastellen müssen 2 oder 4 sein\n";

struct BatchRow {
    // GoogleTest makes this part of the test's name, so it must be unique in the table and use
    // only ASCII letters, digits and underscores.
    std::string name;
    // Raw bytes, NUL included: the row with a NUL byte needs the s suffix, because a plain literal
    // would end at its \0.
    std::string input;
    std::string out;
    // One failed line is enough for 1, however many others convert.
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BatchRow. PrintToString escapes control bytes, which makes tabs and CRs visible in a failure
// message.
void PrintTo(const BatchRow &row, std::ostream *stream) { *stream << testing::PrintToString(row.input); }

class Batch : public testing::TestWithParam<BatchRow> {};

TEST_P(Batch, AnswersEveryLine)
{
    const ProgramResult result = RunConverter({"--batch"}, GetParam().input);
    EXPECT_EQ(result.out, GetParam().out) << result;
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result;
    // Failed lines are answered on standard output, in place of the amount, so standard error
    // stays empty for them too.
    EXPECT_EQ(result.err, "") << result;
}

// One CR before the line end is dropped, a second is not: "2\r\r" is a bad number of decimals.
// Amounts of 15 bytes pass, 16 fail. 999999999999999 times 1936.27 is exactly
// 1936269999999998063.73; the expected 1936269999999997950 is the nearest double,
// 1936269999999997952, to 18 significant digits. 1E305 is a valid double, but times 1936.27 it
// gives about 1.94E308, above the largest one, hence the overflow.
INSTANTIATE_TEST_SUITE_P(Cli, Batch, testing::Values(
    BatchRow{"one_line", "100\tDEM\tEUR\t4\n", "51.1292 EUR\n", 0},
    BatchRow{"crlf", "100\tDEM\tEUR\t2\r\n", "51.13 EUR\n", 0},
    BatchRow{"crlf_lines", "1\tEUR\tDEM\t2\r\n1\tEUR\tDEM\t4\r\n", "1.96 DEM\n1.9558 DEM\n", 0},
    BatchRow{"last_line_without_newline", "1\tEUR\tDEM\t2\n1\tEUR\tITL\t4", "1.96 DEM\n1936.27 ITL\n", 0},
    BatchRow{"last_line_cr_without_newline", "1\tEUR\tDEM\t2\r", "1.96 DEM\n", 0},
    BatchRow{"empty_input", "", "", 0},
    BatchRow{"lower_case_codes", "1\teur\tdem\t2\n", "1.96 DEM\n", 0},
    BatchRow{"iso_code_of_markka", "1\tEUR\tfim\t4\n100\tFIM\tEUR\t2\n", "5.9457 FMK\n16.82 EUR\n", 0},
    BatchRow{"comma_amount", "0,01\tEUR\tITL\t2\n", "19,36 ITL\n", 0},
    BatchRow{"negative_amount", "-5\tEUR\tDEM\t2\n", "-9.78 DEM\n", 0},
    BatchRow{"longest_amount_with_crlf", "999999999999999\tEUR\tITL\t2\r\n", "1936269999999997950 ITL\n", 0},
    BatchRow{"empty_line", "\n", NotFourFields, 1},
    BatchRow{"empty_crlf_line", "\r\n", NotFourFields, 1},
    BatchRow{"three_fields", "1\tEUR\tDEM\n", NotFourFields, 1},
    BatchRow{"five_fields", "1\tEUR\tDEM\t2\t\n", NotFourFields, 1},
    BatchRow{"blanks_instead_of_tabs", "1 EUR DEM 2\n", NotFourFields, 1},
    BatchRow{"tabs_only", "\t\t\t\t\t\t\t\t\n", NotFourFields, 1},
    BatchRow{"unknown_source", "1\tXYZ\tDEM\t2\n", UnknownSource, 1},
    BatchRow{"source_with_umlaut", "1\t\xC3\x84UR\tDEM\t2\n", UnknownSource, 1},
    BatchRow{"unknown_target", "1\tEUR\tDM\t2\n", UnknownTarget, 1},
    BatchRow{"target_with_trailing_blank", "1\tEUR\tDEM \t2\n", UnknownTarget, 1},
    BatchRow{"decimals_three", "1\tEUR\tDEM\t3\n", BadDecimals, 1},
    BatchRow{"decimals_empty", "1\tEUR\tDEM\t\n", BadDecimals, 1},
    BatchRow{"decimals_with_blank", "1\tEUR\tDEM\t2 \n", BadDecimals, 1},
    BatchRow{"decimals_with_two_crs", "1\tEUR\tDEM\t2\r\r\n", BadDecimals, 1},
    BatchRow{"invalid_amount", "1 \tEUR\tDEM\t2\n", InvalidAmount, 1},
    BatchRow{"empty_amount", "\tEUR\tDEM\t2\n", InvalidAmount, 1},
    BatchRow{"cr_inside_line_is_kept", "1\r\tEUR\tDEM\t2\n", InvalidAmount, 1},
    BatchRow{"nul_byte_in_amount", "1\0\tEUR\tEUR\t2\n"s, InvalidAmount, 1},
    BatchRow{"high_bytes_in_amount", "\xFF\xFE\tEUR\tEUR\t2\n", InvalidAmount, 1},
    BatchRow{"sixteen_byte_amount", "1234567890123456\tEUR\tEUR\t2\n", InvalidAmount, 1},
    BatchRow{"overflow", "1E305\tEUR\tITL\t2\n", Overflow, 1},
    BatchRow{"goes_on_after_each_failure",
             "100\tDEM\tEUR\t2\n"
             "1.000,50\tEUR\tEUR\t2\n"
             "1\tEUR\tDEM\t4\n"
             "1E400\tEUR\tEUR\t2\n"
             "\n"
             "1\tEUR\tXXX\t2\r\n"
             "1000\tITL\tEUR\t4\r\n",
             "51.13 EUR\n" + InvalidAmount + "1.9558 DEM\n" + Overflow + NotFourFields + UnknownTarget + "0.5165 EUR\n",
             1},
    BatchRow{"bad_line_checked_before_amount", "1 \tXYZ\tDEM\t2\n", UnknownSource, 1},
    BatchRow{"byte_order_mark_ignored", "\xEF\xBB\xBF" "100\tDEM\tEUR\t4\r\n", "51.1292 EUR\n", 0},
    BatchRow{"byte_order_mark_only_at_the_start", "1\tEUR\tDEM\t2\n\xEF\xBB\xBF" "1\tEUR\tDEM\t2\n",
             "1.96 DEM\n" + InvalidAmount, 1},
    BatchRow{"start_of_a_byte_order_mark_is_text", "\xEF\xBB" "1\tEUR\tDEM\t2\n", InvalidAmount, 1}),
    [](const testing::TestParamInfo<BatchRow> &info) { return info.param.name; });

// A byte order mark whose bytes come one read at a time is still one.
TEST(BatchByteOrderMark, RecognisedInPieces)
{
    // The literal is split after \xBF because a hex escape takes every hex digit that follows, and
    // the 1 of 100 would become part of it.
    const ProgramResult result =
        RunConverter({"--batch"}, "\xEF\xBB\xBF" "100\tDEM\tEUR\t4\n1\tEUR\tDEM\t2", RunOptions{.readSize = 1});
    EXPECT_EQ(result.out, "51.1292 EUR\n1.96 DEM\n") << result;
    EXPECT_EQ(result.exitCode, 0);
}

TEST(BatchNumberOnly, AppliesToEveryLine)
{
    // --number drops the currency code but leaves error answers as they are. The line with x sets
    // the exit code to 1; the two large amounts after it show the exponent form, with a CRLF and
    // with no line end at all.
    const ProgramResult result = RunConverter(
        {"--number", "--batch"}, "100\tDEM\tEUR\t4\n0,01\tEUR\tITL\t2\nx\tEUR\tEUR\t2\n2E36\tEUR\tEUR\t2\r\n-2E36\tEUR\tEUR\t2");
    EXPECT_EQ(result.out, "51.1292\n19,36\n" + InvalidAmount + "2.0E+0036\n-2.0E+0036\n");
    EXPECT_EQ(result.exitCode, 1);
}

// ---- lines far longer than any good line ----

TEST(BatchLongLines, HugeAmountIsAnInvalidAmount)
{
    // The answer is about the amount, not the number of fields, so the three short fields behind
    // the three million digits must still be found.
    const std::string input = std::string(3'000'000, '1') + "\tEUR\tDEM\t2\r\n" + "1\tEUR\tDEM\t2\n";
    const ProgramResult result = RunConverter({"--batch"}, input);
    EXPECT_EQ(result.out, InvalidAmount + "1.96 DEM\n");
    EXPECT_EQ(result.exitCode, 1);
}

TEST(BatchLongLines, HugeLineWithoutTabsIsABadLine)
{
    const std::string input = std::string(3'000'000, 'x') + "\n" + "1\tEUR\tDEM\t2";
    const ProgramResult result = RunConverter({"--batch"}, input);
    EXPECT_EQ(result.out, NotFourFields + "1.96 DEM\n");
    EXPECT_EQ(result.exitCode, 1);
}

TEST(BatchLongLines, HugeLastFieldEndingInCrIsABadLine)
{
    // Only the first bytes of a field are kept; its CR lies beyond them.
    using sorvani::MaxAmountLength;
    // The lengths put the CR directly behind the longest amount, one and two bytes further, and
    // far beyond. The cast gives the list a single element type, without which the loop would not
    // compile.
    for (std::size_t length : {MaxAmountLength, MaxAmountLength + 1, MaxAmountLength + 2, std::size_t(100'000)}) {
        const std::string input = "1\tEUR\tDEM\t" + std::string(length, '2') + "\r\n";
        const ProgramResult result = RunConverter({"--batch"}, input);
        EXPECT_EQ(result.out, BadDecimals) << "decimals field of " << length << " bytes";
    }
}

TEST(BatchLongLines, HugeFifthFieldIsABadLineAndTheNextLineConverts)
{
    // The second line checks that skipping the long field stops at its line end: 1 EUR gives 5.95
    // FMK.
    const std::string input = "1\tEUR\tDEM\t2\t" + std::string(200'000, 'y') + "\r\n1\tEUR\tFIM\t2\r\n";
    const ProgramResult result = RunConverter({"--batch"}, input);
    EXPECT_EQ(result.out, NotFourFields + "5.95 FMK\n");
}

TEST(BatchLongLines, ManyTabsAreABadLine)
{
    // Two million tabs make 2,000,001 fields, yet the line gets a single answer.
    const ProgramResult result = RunConverter({"--batch"}, std::string(2'000'000, '\t') + "\n1\tEUR\tDEM\t2\n");
    EXPECT_EQ(result.out, NotFourFields + "1.96 DEM\n");
}

// Many lines cross every boundary of the program's read and write chunks.
TEST(BatchManyLines, OneAnswerPerLineInOrder)
{
    const std::string lines[] = {"100\tDEM\tEUR\t4\n", "x\tEUR\tEUR\t2\r\n", "1\tEUR\tITL\t4\r\n", "1\tEUR\tDEM\t2\n"};
    const std::string answers[] = {"51.1292 EUR\n", InvalidAmount, "1936.27 ITL\n", "1.96 DEM\n"};
    std::string input, expected;
    for (int i = 0; i < 200'000; ++i) {
        // Mixes the four lines without a short repeating cycle: i = 0 to 6 gives rows 0, 3, 2, 2,
        // 1, 0, 0. The same index picks the answer, so both strings stay in step.
        const int row = (i * 7 + i / 3) % 4;
        input += lines[row];
        expected += answers[row];
    }
    const ProgramResult result = RunConverter({"--batch"}, input);
    EXPECT_EQ(result.exitCode, 1);
    // Must stop the test on a difference: std::mismatch below walks the length of expected and
    // would read past the end of a shorter output.
    ASSERT_EQ(result.out.size(), expected.size());
    // Compared with == inside EXPECT_TRUE so that a failure prints one byte position, not two very
    // long strings.
    EXPECT_TRUE(result.out == expected) << "first difference at byte "
                                        << std::mismatch(expected.begin(), expected.end(), result.out.begin()).first
                                               - expected.begin();
}

TEST(BatchManyLines, AllConvertedExitsZero)
{
    std::string input;
    for (int i = 0; i < 50'000; ++i)
        input += "12,5\tEUR\tEUR\t2\n";
    const ProgramResult result = RunConverter({"--batch"}, input);
    EXPECT_EQ(result.exitCode, 0);
    // Only the length is compared: each answer is 9 bytes, 450,000 in all. The amount stays 12,5
    // although two decimals are asked for, since a trailing zero is not written.
    EXPECT_EQ(result.out.size(), 50'000 * std::string("12,5 EUR\n").size());
}

} // namespace
