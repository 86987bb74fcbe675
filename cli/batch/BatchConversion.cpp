// SPDX-License-Identifier: MIT
#include "BatchConversion.h"

#include "BatchLines.h"
#include "ByteOrderMark.h"
#include "ConvertAmount.h"
#include "Decimals.h"
#include "Messages.h"
#include "ReadInput.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace sorvani::cli {
namespace {

// The word an ERROR line gives for a failure: "invalid-amount" or "overflow".
std::string_view FailureReason(ConversionFailure failure)
{
    return failure == ConversionFailure::Overflow ? "overflow" : "invalid-amount";
}

void AppendErrorLine(OutputBuffer &output, std::string_view reason, std::string_view message)
{
    output.append("ERROR\t");
    output.append(reason);
    output.append("\t");
    output.append(message);
    output.append("\n");
}

// Writes the answer for one line and tells whether it converted.
bool ConvertLine(const BatchFields &line, OutputBuffer &output, ResultForm form)
{
    std::string_view badLine;
    const CurrencyIndex source = FindCurrencyOrAlias(line.fields[BatchFields::Source]);
    const CurrencyIndex target = FindCurrencyOrAlias(line.fields[BatchFields::Target]);
    const std::optional<int> decimals = ParseDecimals(line.fields[BatchFields::Decimals]);
    if (line.fieldsInLine != BatchFields::FieldCount)
        badLine = "erwartet vier durch Tabulatoren getrennte Felder";
    else if (source < 0)
        badLine = "unbekannte Ausgangswährung";
    else if (target < 0)
        badLine = "unbekannte Zielwährung";
    else if (!decimals)
        badLine = "Nachkommastellen müssen 2 oder 4 sein";
    if (!badLine.empty()) [[unlikely]] {
        AppendErrorLine(output, "bad-line", badLine);
        output.endLine();
        return false;
    }

    // Straight into the output: the result, then the newline.
    static_assert(MaxResultLength + 1 <= OutputBuffer::MaxRoom);
    char *answer = output.room(MaxResultLength + 1);
    const ConversionWritten written = ConvertAmountInto(line.fields[BatchFields::Amount], source, target, *decimals,
                                                        std::span<char, MaxResultLength>(answer, MaxResultLength));
    if (!written.ok()) [[unlikely]] {
        AppendErrorLine(output, FailureReason(written.failure()), FailureMessage(written.failure()));
        output.endLine();
        return false;
    }
    const std::size_t length = ShapeResult(answer, written.length(), form);
    answer[length] = '\n';
    output.commit(length + 1);
    output.endLine();
    return true;
}

// What one read() gives, or less: large enough that a file or a full pipe
// costs few system calls, small enough to stay in the cache.
constexpr std::size_t ReadSize = 64 * 1024;

} // namespace

BatchResult ConvertBatch(int inputFileDescriptor, OutputBuffer &output, ResultForm form)
{
    // Lines are split where they lie in this buffer. The incomplete line at
    // its end moves to the front before the next read; a line that fills the
    // whole buffer goes on in a LongLine, which keeps only what matters.
    const std::unique_ptr<char[]> buffer(new char[ReadSize]);
    std::size_t begin = 0, end = 0;
    LongLine longLine;
    bool inLongLine = false, allConverted = true, atEnd = false, atStart = true;

    auto answer = [&](const BatchFields &fields) { allConverted = ConvertLine(fields, output, form) && allConverted; };

    while (!atEnd) {
        for (;;) {
            const char *lineEnd = static_cast<const char *>(std::memchr(buffer.get() + begin, '\n', end - begin));
            if (!lineEnd)
                break;
            const std::string_view line(buffer.get() + begin, std::size_t(lineEnd - buffer.get()) - begin);
            if (inLongLine) [[unlikely]] {
                longLine.append(line);
                answer(longLine.fields());
                longLine.reset();
                inLongLine = false;
            } else {
                answer(SplitLine(line));
            }
            begin = std::size_t(lineEnd - buffer.get()) + 1;
            if (output.failed()) [[unlikely]]
                return {ExitInputOutput};
        }
        // The rest is the start of a line: keep it, unless it fills the buffer.
        if (inLongLine || (begin == 0 && end == ReadSize)) {
            longLine.append(std::string_view(buffer.get() + begin, end - begin));
            inLongLine = true;
            begin = end = 0;
        } else if (begin > 0) {
            std::memmove(buffer.get(), buffer.get() + begin, end - begin);
            end -= begin;
            begin = 0;
        }

        // The next read may wait for the program that waits for these answers.
        if (!output.flush())
            return {ExitInputOutput};
        const ReadOutcome got = ReadInput(inputFileDescriptor, buffer.get() + end, ReadSize - end);
        if (got.kind == ReadOutcome::Failed)
            return {ExitInputOutput, got.errorNumber};
        if (got.kind == ReadOutcome::Interrupted)
            return {ExitConverted}; // the caller ends by the signal, after the whole lines
        end += got.size;
        atEnd = got.kind == ReadOutcome::End;
        if (atStart && !atEnd) {
            // A byte order mark is no part of the first line. Its first bytes may come alone.
            const std::size_t mark = std::min(end, ByteOrderMark.size());
            if (std::string_view(buffer.get(), mark) != ByteOrderMark.substr(0, mark))
                atStart = false;
            else if (mark == ByteOrderMark.size())
                begin = mark, atStart = false;
        }
    }

    // A last line without '\n'.
    if (inLongLine)
        answer(longLine.fields());
    else if (end > begin)
        answer(SplitLine(std::string_view(buffer.get() + begin, end - begin)));
    if (output.failed())
        return {ExitInputOutput};
    return {allConverted ? ExitConverted : ExitInvalidAmount};
}

} // namespace sorvani::cli
