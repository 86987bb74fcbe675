/*
 * Sends a fixed table of conversions through the converter as one batch and compares its answers
 * with the table. The rows become tab-separated input lines, and the output is read back with a
 * second walk over the same table, so answer n is checked against row n. Rows that are meant to
 * fail sit among the good ones, which also shows that a failing line takes up exactly one answer
 * line and does not stop the lines after it.
 */
#include "ProgramTexts.h"
#include "RunConverter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct WorkedExample {
    // Kept as text because the way it is typed is part of the case: "0,01" is answered with a
    // comma as "19,36 ITL", while "12.50" is answered with a point as "12.5 EUR".
    std::string amount;
    std::string from;
    std::string to;
    int decimals;
    std::string answer;
};

// The reference conversions of the program, each as one batch line.
const WorkedExample WorkedExamples[] = {
    {"100", "DEM", "EUR", 4, "51.1292 EUR"},
    {"100", "DEM", "EUR", 2, "51.13 EUR"},
    {"1", "EUR", "DEM", 2, "1.96 DEM"},
    {"1", "EUR", "DEM", 4, "1.9558 DEM"},
    {"1", "EUR", "ITL", 4, "1936.27 ITL"},
    {"1000", "ITL", "EUR", 2, "0.52 EUR"},
    {"1000", "ITL", "EUR", 4, "0.5165 EUR"},
    {"0,01", "EUR", "ITL", 2, "19,36 ITL"},
    {"12,5", "EUR", "EUR", 2, "12,5 EUR"},
    {"12.50", "EUR", "EUR", 4, "12.5 EUR"},
    {"1e3", "EUR", "EUR", 2, "1000 EUR"},
    {"-5", "EUR", "DEM", 2, "-9.78 DEM"},
    {"-0,004", "EUR", "EUR", 2, "-0 EUR"},
    {"0,015", "EUR", "EUR", 2, "0,02 EUR"},
    {"1.125", "EUR", "EUR", 2, "1.13 EUR"},
    {"1.125", "EUR", "EUR", 4, "1.125 EUR"},
    {"2.675", "EUR", "EUR", 2, "2.67 EUR"},
    {"1.005", "EUR", "EUR", 2, "1 EUR"},
    {".", "EUR", "EUR", 2, "0 EUR"},
    {"999999999999999", "EUR", "ITL", 2, "1936269999999997950 ITL"},
    {"999999999999999", "ITL", "EUR", 4, "516456899089.486 EUR"},
    {"1E36", "EUR", "EUR", 4, "1000000000000000042000000000000000000 EUR"},
    {"2E36", "EUR", "EUR", 4, " 2.0E+0036 EUR"},
    {"2E36", "EUR", "ITL", 2, " 3.9E+0039 ITL"},
    {"-2E36", "EUR", "EUR", 2, "-2.0E+0036 EUR"},
    {"1E40", "EUR", "EUR", 2, " 1.0E+0040 EUR"},
    {"1E305", "EUR", "ITL", 2, OverflowAnswer},
    {"1E400", "EUR", "EUR", 2, OverflowAnswer},
    {"1 ", "EUR", "DEM", 2, InvalidAmountAnswer},
    {"1 ", "ITL", "EUR", 4, InvalidAmountAnswer},
    {"1.000,50", "EUR", "EUR", 2, InvalidAmountAnswer},
    {"1.000,50", "DEM", "PTE", 4, InvalidAmountAnswer},
    // The same rate on both sides gives the amount back.
    {"123,45", "BEF", "LUF", 2, "123,45 LUF"},
    {"123.4567", "LUF", "BEF", 4, "123.4567 BEF"},
};

TEST(WorkedExamples, AllThroughOneBatch)
{
    std::string input;
    for (const WorkedExample &example : WorkedExamples)
        input += example.amount + '\t' + example.from + '\t' + example.to + '\t' + std::to_string(example.decimals) + '\n';

    const ProgramResult result = RunConverter({"--batch"}, input);
    // One failing row is enough for this status. The failures are answered on stdout in their
    // row's place, so stderr has to stay empty.
    EXPECT_EQ(result.exitCode, 1) << "the table holds failures";
    EXPECT_EQ(result.err, "");

    std::istringstream answers(result.out);
    std::string answer;
    for (const WorkedExample &example : WorkedExamples) {
        const bool got = static_cast<bool>(std::getline(answers, answer));
        // Stops the test here, since the rows after a missing answer would only be compared with a
        // stale string.
        ASSERT_TRUE(got) << "no answer for \"" << example.amount << "\" and the rows after it\n" << result;
        EXPECT_EQ(answer, example.answer)
            << "\"" << example.amount << "\" " << example.from << " to " << example.to << ", " << example.decimals;
    }
    EXPECT_FALSE(std::getline(answers, answer)) << "more answers than lines: " << answer;
}

} // namespace
