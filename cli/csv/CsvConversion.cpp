// SPDX-License-Identifier: MIT
#include "CsvConversion.h"

#include "ByteOrderMark.h"
#include "CsvAmounts.h"
#include "CsvColumns.h"
#include "CsvHeader.h"
#include "CsvStream.h"
#include "Messages.h"
#include "ReadInput.h"

#include <algorithm>
#include <memory>
#include <string>

namespace sorvani::cli {
namespace {

// Converts chosen columns of a CSV input in two phases. The start of the input is gathered in
// memory until the header record is whole, which settles the separator and the column positions.
// After that the input passes piece by piece through a CsvStream, which copies bytes to the output
// and hands cells to CsvAmounts. What was read beyond the header is the first piece of records, so
// it has to be scanned before the descriptor is read again. Faults in the input are printed where
// they are found; a read error goes back to the caller as its errno.
constexpr std::size_t ReadSize = 64 * 1024;

// A header longer than this is no header: more likely a file that is no CSV.
constexpr std::size_t HeaderLimit = 1024 * 1024;

// `input` holds the mark, the preamble, the header and the first bytes of the records, in that
// order. The header's own offsets count from the end of the preamble, not from the start of
// `input`. Being offsets and not pointers, they stay right when the struct is moved.
struct HeldHeader {
    std::string input;           // the start of the input: the header, and what came with it
    std::size_t markLength = 0;  // of a byte order mark before it
    std::size_t preambleLength = 0; // of the records before the header, after the mark
    char separator = ';';
    CsvHeader header;
};

// Reads until the header record is complete.
std::variant<HeldHeader, CsvResult> ReadHeaderRecord(int inputFileDescriptor, const CsvRequest &request)
{
    // Each round parses again from the first byte, because growing held.input may move its bytes
    // and leave earlier views dangling. HeaderLimit bounds the repeated work.
    HeldHeader held;
    bool atEnd = false;
    for (;;) {
        const std::string_view input = held.input;
        // A shorter start could be part of a mark that is still arriving, so nothing is decided
        // before that many bytes are there or the input has ended.
        if (input.size() >= LongestUnicodeMark || atEnd) {
            for (const OtherUnicodeMark &mark : OtherUnicodeMarks) {
                if (input.starts_with(mark.bytes)) {
                    PrintMessage("Die Eingabe ist " + std::string(mark.encoding) + "-Text (sie beginnt mit "
                                 + std::string(mark.shown) + "); sorvani-convert liest UTF-8. Bitte die Tabelle "
                                 "als CSV UTF-8 speichern.");
                    return CsvResult{ExitDataError};
                }
            }
            held.markLength = input.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
            std::string_view text = input.substr(held.markLength);
            if (atEnd && text.empty()) {
                PrintMessage("Die Eingabe ist leer; erwartet wird eine CSV-Datei mit einer Kopfzeile.");
                return CsvResult{ExitDataError};
            }
            // headerRecord counts from 1: with 3, two records are skipped; with 1, none, and the
            // length is 0. It must not be 0, as the unsigned subtraction would wrap.
            const std::optional<std::size_t> preamble = RecordsLength(text, request.headerRecord - 1, atEnd);
            if (!preamble && atEnd) {
                PrintMessage("Die Eingabe endet vor Datensatz " + std::to_string(request.headerRecord)
                             + ", den --header als Kopfzeile nennt.");
                return CsvResult{ExitDataError};
            }
            held.preambleLength = preamble.value_or(0);
            text.remove_prefix(held.preambleLength);
            // The preamble is whole but nothing follows it, as when record 3 is asked for and the
            // input ends with the line end of record 2.
            if (atEnd && text.empty() && preamble) {
                PrintMessage("Die Eingabe endet vor Datensatz " + std::to_string(request.headerRecord)
                             + ", den --header als Kopfzeile nennt.");
                return CsvResult{ExitDataError};
            }
            const SeparatorGuess guess =
                request.separator ? SeparatorGuess{*request.separator, true} : DetectSeparator(text, atEnd);
            held.separator = guess.separator;
            // A separator guessed from part of a line could still change, so the header is split
            // only once its first line is whole. Without a whole preamble `text` does not start at
            // the header yet, and the guess goes unused.
            if (preamble && (guess.complete || atEnd)) {
                held.header = ReadHeader(text, held.separator, atEnd);
                if (held.header.status == CsvHeader::OpenQuote) {
                    PrintMessage("Datensatz " + std::to_string(request.headerRecord)
                                 + ": Das Anführungszeichen aus Zeile " + std::to_string(held.header.quoteLine)
                                 + " wird bis zum Ende der Eingabe nicht geschlossen.");
                    return CsvResult{ExitDataError};
                }
                // Incomplete goes on to read more. At the end of the input ReadHeader gives one of
                // the other two, so the loop does not read past the end.
                if (held.header.status == CsvHeader::Complete)
                    return held;
            }
        }
        // Tested after the attempt to parse, so a header that is already whole passes whatever
        // came with it. The size counts the mark and the preamble too.
        if (input.size() > HeaderLimit) {
            PrintMessage("Die Kopfzeile ist länger als 1 MiB; ist die Eingabe eine CSV-Datei?");
            return CsvResult{ExitDataError};
        }
        const std::size_t size = held.input.size();
        // Makes room for a full read and is cut back below to what arrived, so that no filler
        // bytes are parsed as input.
        held.input.resize(size + ReadSize);
        const ReadOutcome got = ReadInput(inputFileDescriptor, held.input.data() + size, ReadSize);
        held.input.resize(size + got.size);
        if (got.kind == ReadOutcome::Failed)
            return CsvResult{ExitInputOutput, got.errorNumber};
        if (got.kind == ReadOutcome::Interrupted)
            return CsvResult{ExitConverted}; // the caller ends by the signal
        atEnd = got.kind == ReadOutcome::End;
    }
}

// The header as it was, with "NAME (CODE)" after each converted column
// unless the numbers replace the columns.
void WriteHeader(const HeldHeader &held, std::span<const std::size_t> columns, const CsvRequest &request,
                 OutputBuffer &output)
{
    const std::string_view input = held.input;
    const std::string_view text = input.substr(held.markLength + held.preambleLength);
    output.append(input.substr(0, held.markLength + held.preambleLength));
    std::size_t copied = 0;
    if (!request.replace) {
        // The columns have to be in ascending order: field.end - copied is unsigned and would wrap
        // for a column left of the one before.
        for (const std::size_t column : columns) {
            const CsvHeaderField &field = held.header.fields[column];
            // Copies up to the end of the field, closing quote included, so that the new field
            // stands right behind it: with column index 1 and the code USD, "Datum;Betrag" becomes
            // "Datum;Betrag;Betrag (USD)".
            output.append(text.substr(copied, field.end - copied));
            std::string name = field.name;
            name += " (";
            name += CurrencyCode(request.target);
            name += ')';
            output.append(std::string_view(&held.separator, 1));
            output.append(CsvField(name, held.separator, field.quoted));
            copied = field.end;
        }
    }
    // The rest of the header with its own line end. With `replace` nothing has been copied yet, so
    // this is the whole header, unchanged.
    output.append(text.substr(copied, held.header.length - copied));
    output.endLine();
}

// The message for a record that stopped the conversion, and the result.
CsvResult StopBefore(OutputBuffer &output, std::uint64_t record, const std::string &fault)
{
    // False when the start of the record has already left the buffer and cannot be taken back; the
    // message then says that the output ends inside the record.
    const bool wholeRecordsOnly = output.dropUnfinishedLine();
    PrintMessage("Datensatz " + std::to_string(record) + ": " + fault + "; die Ausgabe endet "
                 + (wholeRecordsOnly ? std::string("vor diesem Datensatz.")
                                     : "mitten in diesem Datensatz, denn er ist länger als die "
                                           + std::to_string(CsvRecordHold >> 20)
                                           + " MiB, die von einem Datensatz zurückgehalten werden."));
    return {ExitDataError};
}

} // namespace

CsvResult ConvertCsv(int inputFileDescriptor, OutputBuffer &output, const CsvRequest &request)
{
    auto readHeader = ReadHeaderRecord(inputFileDescriptor, request);
    if (const auto *result = std::get_if<CsvResult>(&readHeader))
        return *result;
    // A reference, not a copy: held.input has to live until the end, as the records that came with
    // the header are scanned in place.
    HeldHeader &held = std::get<HeldHeader>(readHeader);
    const std::vector<CsvHeaderField> &fields = held.header.fields;

    // Both column lookups come before the first write, so a wrong column name ends the run with
    // nothing added to the output.
    const auto resolved = ResolveColumns(request.columns, fields);
    if (const auto *error = std::get_if<std::string>(&resolved)) {
        PrintMessage(*error);
        return {ExitDataError};
    }
    const std::vector<std::size_t> &columns = std::get<std::vector<std::size_t>>(resolved);
    std::optional<std::size_t> sourceColumn;
    if (!request.sourceColumn.empty()) {
        const std::string_view asked[] = {request.sourceColumn};
        const auto found = ResolveColumns(asked, fields);
        if (const auto *error = std::get_if<std::string>(&found)) {
            PrintMessage("--from-column: " + *error);
            return {ExitDataError};
        }
        sourceColumn = std::get<std::vector<std::size_t>>(found)[0];
        if (std::find(columns.begin(), columns.end(), *sourceColumn) != columns.end()) {
            PrintMessage("Spalte " + std::to_string(*sourceColumn + 1) + " " + Quoted(fields[*sourceColumn].name)
                         + " nennt die Währung und ist keine Spalte mit Beträgen.");
            return {ExitDataError};
        }
    }
    WriteHeader(held, columns, request, output);

    const std::size_t headerEnd = held.markLength + held.preambleLength + held.header.length;
    // With one column an empty line is a record with an empty cell; with more it is passed through
    // as a blank line. `roles` reaches to the rightmost column used: indexes 1 and 3 with source
    // column 5 give six entries. columns.back() is taken as the largest, so `columns` must be
    // ascending and not empty.
    CsvStream::Settings settings{
        .separator = held.separator,
        .blankLines = fields.size() > 1 ? CsvStream::BlankLines::Passed : CsvStream::BlankLines::Records,
        .roles = std::vector<CsvStream::Role>(std::max(columns.back(), sourceColumn.value_or(0)) + 1,
                                              CsvStream::Passed),
        .keptBytes = CsvAmounts::KeptBytes,
        .firstRecord = request.headerRecord + 1,
        .firstLine = 1 + std::uint64_t(std::count(held.input.begin(), held.input.begin() + std::ptrdiff_t(headerEnd),
                                                  '\n'))};
    // A Kept cell is copied and also handed to the listener. A Replaced one is handed over but not
    // copied, which leaves its place to the number.
    for (const std::size_t column : columns)
        settings.roles[column] = request.replace ? CsvStream::Replaced : CsvStream::Kept;
    if (sourceColumn)
        settings.roles[*sourceColumn] = CsvStream::Kept;
    std::vector<std::string> names;
    for (const CsvHeaderField &field : fields)
        names.push_back(field.name);
    CsvAmounts amounts(request, held.separator, std::move(names), sourceColumn, output);
    CsvStream stream(std::move(settings), &output, amounts);

    // Every way out of the records below passes the summary of bad cells.
    const auto convertRecords = [&]() -> CsvResult {
        auto stopped = [&](std::string_view piece) {
            stream.scan(piece.data(), piece.data() + piece.size());
            return stream.stopped();
        };
        // stream.record() still names the refused record, since the stream advances its count only
        // after the listener has accepted one.
        auto wrongFieldCount = [&] {
            const std::size_t count = amounts.refusedFields();
            return StopBefore(output, stream.record(),
                              std::to_string(count) + (count == 1 ? " Feld" : " Felder") + " statt "
                                  + std::to_string(fields.size()) + " wie in der Kopfzeile");
        };

        const std::string_view rest = std::string_view(held.input).substr(headerEnd);
        // The stream may still point into these bytes at its end: they stay.
        if (stopped(rest))
            return wrongFieldCount();

        const std::unique_ptr<char[]> buffer(new char[ReadSize]);
        for (;;) {
            // The next read may wait for the program that waits for these records.
            if (!output.flushLines())
                return {ExitInputOutput};
            const ReadOutcome got = ReadInput(inputFileDescriptor, buffer.get(), ReadSize);
            if (got.kind == ReadOutcome::Failed)
                return {ExitInputOutput, got.errorNumber};
            if (got.kind == ReadOutcome::Interrupted) {
                output.dropUnfinishedLine();
                return {ExitConverted}; // the caller ends by the signal, after the whole records
            }
            if (got.kind == ReadOutcome::End)
                break;
            if (stopped(std::string_view(buffer.get(), got.size)))
                return wrongFieldCount();
            // Asked after each piece, so that a failed write ends the run instead of letting the
            // rest of a long input be read for nothing.
            if (output.failed())
                return {ExitInputOutput};
        }
        // The last record may lack a line end, and finish() is what ends it. Only then can
        // stopped() tell whether that record had the wrong number of fields, so it is asked once
        // more below.
        if (!stream.finish())
            return StopBefore(output, stream.record(),
                              "Das Anführungszeichen aus Zeile " + std::to_string(stream.quoteLine())
                                  + " der Eingabe wird bis zu ihrem Ende nicht geschlossen");
        if (stream.stopped())
            return wrongFieldCount();
        if (output.failed())
            return {ExitInputOutput};
        // Bad cells do not stop the run; they show in the status at its end.
        return {amounts.allConverted() ? ExitConverted : ExitInvalidAmount};
    };
    const CsvResult result = convertRecords();
    amounts.printSummary();
    return result;
}

} // namespace sorvani::cli
