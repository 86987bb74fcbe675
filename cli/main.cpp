// SPDX-License-Identifier: MIT
#include "BatchConversion.h"
#include "CommandLine.h"
#include "ConvertAmount.h"
#include "ExitCodes.h"
#include "OutputBuffer.h"
#include "ResultForm.h"
#include "Texts.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace sorvani;
using namespace sorvani::cli;

namespace {

// One line on standard error, after MessagePrefix.
void PrintError(std::string_view message)
{
    std::string text(MessagePrefix);
    text += message;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

ExitCode ConvertOne(const Invocation &invocation, OutputBuffer &output)
{
    std::array<char, MaxResultLength> text;
    const ConversionWritten written =
        ConvertAmountInto(invocation.amount, invocation.source, invocation.target, invocation.decimals, text);
    if (!written.ok()) {
        PrintError(Quoted(invocation.amount) + ": " + std::string(FailureMessage(written.failure())));
        return written.failure() == ConversionFailure::Overflow ? ExitOverflow : ExitInvalidAmount;
    }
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
        const BatchResult result = ConvertBatch(STDIN_FILENO, output, invocation.form);
        if (result.readError != 0)
            PrintError(std::string("Fehler beim Lesen der Eingabe: ") + std::strerror(result.readError));
        return result.status;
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
        PrintError(error->reason);
        std::fwrite(UsageText.data(), 1, UsageText.size(), stderr);
        return ExitUsage;
    }

    OutputBuffer output(STDOUT_FILENO);
    const ExitCode status = Run(std::get<Invocation>(parsed), output);
    if (!output.flush()) {
        PrintError(std::string("Fehler beim Schreiben der Ausgabe: ") + std::strerror(output.errorNumber()));
        return ExitInputOutput;
    }
    return status;
}
