#include "BatchConversion.h"

#include "BatchLineSplitter.h"
#include "ConvertAmount.h"
#include "Decimals.h"
#include "Texts.h"

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace sorvani::cli {
namespace {

void AppendLine(OutputBuffer &output, std::string_view text)
{
    output.append(text);
    output.append("\n");
}

void AppendErrorLine(OutputBuffer &output, std::string_view reason, std::string_view message)
{
    output.append("ERROR\t");
    output.append(reason);
    output.append("\t");
    AppendLine(output, message);
}

// Writes the answer for one line and tells whether it converted.
bool ConvertLine(const BatchFields &line, OutputBuffer &output)
{
    std::string_view badLine;
    const CurrencyIndex source = FindCurrency(line.fields[BatchFields::Source]);
    const CurrencyIndex target = FindCurrency(line.fields[BatchFields::Target]);
    const std::optional<int> decimals = ParseDecimals(line.fields[BatchFields::Decimals]);
    if (line.fieldsInLine != BatchFields::FieldCount)
        badLine = "erwartet vier durch Tabulatoren getrennte Felder";
    else if (source < 0)
        badLine = "unbekannte Ausgangswährung";
    else if (target < 0)
        badLine = "unbekannte Zielwährung";
    else if (!decimals)
        badLine = "Nachkommastellen müssen 2 oder 4 sein";
    if (!badLine.empty()) {
        AppendErrorLine(output, "bad-line", badLine);
        return false;
    }

    const ConversionOutcome outcome = ConvertAmount(line.fields[BatchFields::Amount], source, target, *decimals);
    if (outcome.ok())
        AppendLine(output, OutcomeMessage(outcome));
    else
        AppendErrorLine(output, FailureReason(outcome.failure()), OutcomeMessage(outcome));
    return outcome.ok();
}

} // namespace

ExitCode ConvertBatch(int inputFileDescriptor, OutputBuffer &output)
{
    BatchLineSplitter splitter;
    bool allConverted = true;
    auto onLine = [&](const BatchFields &line) { allConverted = ConvertLine(line, output) && allConverted; };

    char chunk[64 * 1024];
    for (;;) {
        const ssize_t received = ::read(inputFileDescriptor, chunk, sizeof chunk);
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0)
            return ExitInputOutput;
        if (received == 0)
            break;
        splitter.feed(std::string_view(chunk, static_cast<std::size_t>(received)), onLine);
        // A short read means the input is arriving slowly (a terminal, or a
        // program that waits for our answers): hand over what is done before
        // waiting for more. A file or a full pipe gives whole chunks, so
        // output still leaves in large writes.
        if (static_cast<std::size_t>(received) < sizeof chunk)
            output.flush();
    }
    splitter.finish(onLine);
    return allConverted ? ExitConverted : ExitInvalidAmount;
}

} // namespace sorvani::cli
