#include "BatchConversion.h"
#include "CommandLine.h"
#include "ConvertAmount.h"
#include "ExitCodes.h"
#include "OutputBuffer.h"
#include "Texts.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace sorvani;
using namespace sorvani::cli;

namespace {

void PrintError(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

ExitCode ConvertOne(const Invocation &invocation, OutputBuffer &output)
{
    const ConversionOutcome outcome =
        ConvertAmount(invocation.amount, invocation.source, invocation.target, invocation.decimals);
    if (outcome.ok()) {
        output.append(OutcomeMessage(outcome));
        output.append("\n");
        return ExitConverted;
    }
    PrintError(OutcomeMessage(outcome));
    return outcome.failure() == ConversionFailure::Overflow ? ExitOverflow : ExitInvalidAmount;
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
        const ExitCode status = ConvertBatch(STDIN_FILENO, output);
        if (status == ExitInputOutput)
            PrintError("Fehler beim Lesen der Eingabe.");
        return status;
    }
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
        PrintError("sorvani-convert: " + error->reason);
        std::fwrite(UsageText.data(), 1, UsageText.size(), stderr);
        return ExitUsage;
    }

    OutputBuffer output(STDOUT_FILENO);
    const ExitCode status = Run(std::get<Invocation>(parsed), output);
    output.flush();
    if (output.failed()) {
        PrintError("Fehler beim Schreiben der Ausgabe.");
        return ExitInputOutput;
    }
    return status;
}
