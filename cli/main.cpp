// SPDX-License-Identifier: MIT
#include "BatchConversion.h"
#include "CommandLine.h"
#include "CsvRun.h"
#include "Interruption.h"
#include "ConvertAmount.h"
#include "ExitCodes.h"
#include "Messages.h"
#include "OutputBuffer.h"
#include "ResultForm.h"
#include "SystemErrors.h"
#include "Texts.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace sorvani;
using namespace sorvani::cli;

namespace {

// Turns the command line into a single conversion, a batch over standard input, a CSV run or an
// informational text, and the outcome into the exit status. main parses first, hands CSV mode to
// RunCsv, and otherwise lets Run fill one OutputBuffer that main itself flushes. Messages about
// failures go through PrintMessage and never enter that buffer.
ExitCode ReadFailed(int errorNumber)
{
    PrintMessage("Fehler beim Lesen der Eingabe: " + SystemErrorText(errorNumber));
    return ExitInputOutput;
}

ExitCode ConvertOne(const Invocation &invocation, OutputBuffer &output)
{
    std::array<char, MaxResultLength> text;
    const ConversionWritten written =
        ConvertAmountInto(invocation.amount, invocation.source, invocation.target, invocation.decimals, text);
    if (!written.ok()) {
        PrintMessage(Quoted(invocation.amount) + ": " + std::string(FailureMessage(written.failure())));
        // Any failure other than overflow ends as an invalid amount.
        return written.failure() == ConversionFailure::Overflow ? ExitOverflow : ExitInvalidAmount;
    }
    // The view takes its length from ShapeResult, not from written.length().
    output.append(std::string_view(text.data(), ShapeResult(text.data(), written.length(), invocation.form)));
    output.append("\n");
    return ExitConverted;
}

ExitCode Run(const Invocation &invocation, OutputBuffer &output)
{
    switch (invocation.mode) {
    case Mode::Help:
        output.append(HelpText());
        return ExitConverted;
    case Mode::Version:
        output.append(VersionText());
        return ExitConverted;
    case Mode::List:
        output.append(CurrencyListText());
        return ExitConverted;
    case Mode::Batch: {
        // Must precede the first read, so that a signal during the batch shows up in main's check
        // of requested().
        Interruption::catchSignals(STDIN_FILENO);
        const BatchResult result = ConvertBatch(STDIN_FILENO, output, invocation.form);
        // A read error outranks the status of the lines already converted; 0 means there was none.
        return result.readError != 0 ? ReadFailed(result.readError) : result.status;
    }
    // main returns through RunCsv before it calls Run, so only Convert arrives here from there.
    case Mode::Csv: // RunCsv, which has an output of its own
    case Mode::Convert:
        break;
    }
    return ConvertOne(invocation, output);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = ParseCommandLine(arguments);
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        PrintMessage(error->reason);
        std::fwrite(UsageText.data(), 1, UsageText.size(), stderr);
        return ExitUsage;
    }

    const Invocation &invocation = std::get<Invocation>(parsed);
    if (invocation.mode == Mode::Csv)
        return RunCsv(invocation.csv);
    OutputBuffer output(STDOUT_FILENO);
    const ExitCode status = Run(invocation, output);
    // The order matters: the incomplete last line has to go before the flush, and the flush has to
    // come before the signal ends the process.
    if (Interruption::requested()) {
        output.dropUnfinishedLine();
        output.flush();
        Interruption::endBySignal();
    }
    // A failed write replaces even a successful status, since the caller did not get the whole
    // result.
    if (!output.flush()) {
        PrintMessage("Fehler beim Schreiben der Ausgabe: " + SystemErrorText(output.errorNumber()));
        return ExitInputOutput;
    }
    return status;
}
