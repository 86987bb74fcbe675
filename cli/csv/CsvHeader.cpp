// SPDX-License-Identifier: MIT
#include "CsvHeader.h"

#include "CsvStream.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sorvani::cli {
namespace {

// Collects every field of the first record, and stops there.
class HeaderFields : public CsvListener {
public:
    // `start` must be the first byte of the scanned text, as the field ends are measured from it.
    explicit HeaderFields(const char *start) : m_start(start) {}

    void cellEnded(const CsvCell &cell) override
    {
        // The text is copied because cell.text views the stream's own buffer, which the next kept
        // field overwrites.
        m_fields.push_back({std::string(cell.text), cell.quoted, std::size_t(cell.rawEnd - m_start)});
    }
    // False makes the stream stop, so that scan() returns the position just past the header.
    bool recordEnded(std::uint64_t, std::size_t) override { return false; }

    std::vector<CsvHeaderField> &fields() { return m_fields; }

private:
    const char *m_start;
    std::vector<CsvHeaderField> m_fields;
};

} // namespace

SeparatorGuess DetectSeparator(std::string_view text, bool atEnd)
{
    // The order decides ties, together with the strict comparison below: "a;b,c" counts one each
    // and gives ';'.
    constexpr std::array<char, 3> Candidates = {';', '\t', ','};
    auto isCandidate = [&](char c) { return std::find(Candidates.begin(), Candidates.end(), c) != Candidates.end(); };
    std::array<std::size_t, 3> counts = {};
    SeparatorGuess guess;
    bool inQuotes = false;
    char previous = '\n';
    for (std::size_t i = 0; i < text.size() && !guess.complete; previous = text[i++]) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"')
                continue;
            // Taking this quote for the closing one could count separators that are still inside
            // the field. The guess goes back incomplete, and the caller tries again with more
            // input.
            if (i + 1 == text.size() && !atEnd) // a doubled quote, or the closing one: the next byte tells
                return guess;
            if (i + 1 < text.size() && text[i + 1] == '"')
                ++i;
            else
                inQuotes = false;
        } else if (c == '"' && (previous == '\n' || isCandidate(previous))) {
            inQuotes = true; // only a quote that starts a field opens one
        } else if (c == '\n' || c == '\r') {
            guess.complete = true;
        } else if (isCandidate(c)) {
            ++counts[std::size_t(std::find(Candidates.begin(), Candidates.end(), c) - Candidates.begin())];
        }
    }
    // At the end of the input the line is whole even without a line end or with a quote left open.
    guess.complete = guess.complete || atEnd;
    std::size_t best = 0;
    for (std::size_t i = 1; i < Candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    guess.separator = Candidates[best];
    return guess;
}

std::optional<std::size_t> RecordsLength(std::string_view text, std::uint64_t count, bool atEnd)
{
    bool inQuotes = false;
    // The position of the last closing quote. A doubled quote needs no look ahead: it closes the
    // field and the next byte opens it again. In "a""b" the quotes at 0, 2, 3 and 5 open, close,
    // reopen and close.
    std::size_t closedAt = text.npos;
    char previous = '\n';
    for (std::size_t i = 0; i < text.size() && count > 0; previous = text[i++]) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
                closedAt = i;
            }
        } else if (c == '"' && (previous == '\n' || previous == '\r' || previous == ';' || previous == ','
                                || previous == '\t' || closedAt + 1 == i)) {
            inQuotes = true; // a field's opening quote, or the second of a doubled one
        } else if (c == '\n') {
            --count;
        } else if (c == '\r') {
            if (i + 1 == text.size() && !atEnd)
                return std::nullopt; // CRLF or a CR alone: the next byte tells
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            --count;
        }
        // `i` is on the last byte of the line end, the LF of a CRLF included: one record of
        // "A\r\nB" gives 3.
        if (count == 0)
            return i + 1;
    }
    // A count of 0 skips the loop and gives 0. A last record without a line end is not counted,
    // even at the end of the input, as no header could follow it.
    return count == 0 ? std::optional<std::size_t>(0) : std::nullopt;
}

CsvHeader ReadHeader(std::string_view text, char separator, bool atEnd)
{
    HeaderFields listener(text.data());
    // Every field is kept whole: the text is the header, and it is bounded.
    CsvStream::Settings settings;
    settings.separator = separator;
    settings.otherRole = CsvStream::Kept;
    // No field is longer than the text, so no name is cut short.
    settings.keptBytes = text.size();
    CsvStream stream(std::move(settings), nullptr, listener);
    CsvHeader header;
    const char *after = stream.scan(text.data(), text.data() + text.size());
    if (stream.stopped()) {
        header.status = CsvHeader::Complete;
        header.length = std::size_t(after - text.data());
    } else if (atEnd) {
        // The header ends with the input, without a line end or with a CR that the stream was
        // still holding. finish() fails only for an open quote.
        if (!stream.finish()) {
            header.status = CsvHeader::OpenQuote;
            header.quoteLine = stream.quoteLine();
            return header;
        }
        header.status = CsvHeader::Complete;
        header.length = text.size();
    } else {
        // Still Incomplete: the fields collected so far are dropped, and the next call parses from
        // the start.
        return header;
    }
    header.fields = std::move(listener.fields());
    return header;
}

std::string CsvField(std::string_view text, char separator, bool quoted)
{
    // A field that was quoted stays quoted even where its text does not need it.
    quoted = quoted || text.find_first_of(std::string{'"', '\r', '\n', separator}) != text.npos;
    if (!quoted)
        return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        // Preis "netto" becomes "Preis ""netto""".
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

} // namespace sorvani::cli
