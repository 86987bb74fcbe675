// SPDX-License-Identifier: MIT
#include "KnownConversions.h"
#include "ProgramTexts.h"
#include "RunConverter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using sorvani::ConversionFailure;
using sorvani::CurrencyCode;
using sorvani::KnownConversion;
using sorvani::KnownConversions;

// The batch's answer line for a row, without the newline.
std::string ExpectedAnswer(const KnownConversion &known)
{
    // A row's expected value is either the amount as the program prints it, returned unchanged, or
    // a ConversionFailure.
    if (const auto *text = std::get_if<std::string_view>(&known.expected))
        return std::string(*text);
    // Every failure other than Overflow is expected as the invalid-amount line.
    return std::get<ConversionFailure>(known.expected) == ConversionFailure::Overflow ? OverflowAnswer
                                                                                      : InvalidAmountAnswer;
}

// One process gets all rows, so a failing row must not stop those after it; answers are matched to
// rows by position alone.
TEST(KnownConversions, AllThroughOneBatch)
{
    std::string input;
    for (const KnownConversion &known : KnownConversions) {
        // Amount 1 from EUR to DEM with 2 decimals becomes "1\tEUR\tDEM\t2\n"; a tab or newline
        // inside an amount would upset this layout.
        input.append(known.amount);
        input += '\t';
        input.append(CurrencyCode(known.source));
        input += '\t';
        input.append(CurrencyCode(known.target));
        input += '\t' + std::to_string(known.decimals) + '\n';
    }

    const ProgramResult result = RunConverter({"--batch"}, input);
    EXPECT_EQ(result.exitCode, 1) << "the table holds failures";
    // ERROR lines are answers on stdout, so stderr stays empty despite exit code 1.
    EXPECT_EQ(result.err, "");

    std::istringstream answers(result.out);
    std::string answer;
    for (const KnownConversion &known : KnownConversions) {
        const bool got = static_cast<bool>(std::getline(answers, answer));
        // Stops at the first missing answer, whereas a wrong one lets the remaining rows be
        // compared.
        ASSERT_TRUE(got) << "no answer for " << known.name << " and the rows after it\n" << result;
        EXPECT_EQ(answer, ExpectedAnswer(known)) << known.name << ": \"" << known.amount << "\"";
    }
    EXPECT_FALSE(std::getline(answers, answer)) << "more answers than lines: " << answer;
}

} // namespace
