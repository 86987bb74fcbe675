#include "BatchConversion.h"

#include "BatchLineSplitter.h"
#include "ConvertAmount.h"
#include "Texts.h"

#include <cerrno>
#include <unistd.h>

namespace sorvani::cli {
namespace {

int DecimalsOf(std::string_view field)
{
    if (field == "2")
        return 2;
    if (field == "4")
        return 4;
    return 0;
}

// Writes the answer for one line and tells whether it converted.
bool ConvertLine(const BatchFields &line, OutputBuffer &output)
{
    std::string_view badLine;
    const CurrencyIndex source = FindCurrency(line.text[1]);
    const CurrencyIndex target = FindCurrency(line.text[2]);
    const int decimals = DecimalsOf(line.text[3]);
    if (line.count != BatchFields::Expected)
        badLine = "erwartet vier durch Tabulatoren getrennte Felder";
    else if (source < 0)
        badLine = "unbekannte Ausgangswährung";
    else if (target < 0)
        badLine = "unbekannte Zielwährung";
    else if (decimals == 0)
        badLine = "Nachkommastellen müssen 2 oder 4 sein";
    if (!badLine.empty()) {
        output.append("ERROR\tbad-line\t");
        output.append(badLine);
        output.append("\n");
        return false;
    }

    const ConversionOutcome outcome = ConvertAmount(line.text[0], source, target, decimals);
    if (outcome.ok()) {
        output.append(outcome.text());
        output.append("\n");
        return true;
    }
    if (outcome.failure() == ConversionFailure::Overflow) {
        output.append("ERROR\toverflow\t");
        output.append(OverflowMessage);
    } else {
        output.append("ERROR\tinvalid-amount\t");
        output.append(InvalidAmountMessage);
    }
    output.append("\n");
    return false;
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
