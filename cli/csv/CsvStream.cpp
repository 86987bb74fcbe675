// SPDX-License-Identifier: MIT
#include "CsvStream.h"

#include "OutputBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sorvani::cli {

// Splits CSV input that arrives in pieces into fields and records, copying the bytes to the output
// as it goes. The caller passes each piece to scan() and calls finish() once at the end; the
// state, the current cell and a held CR carry over between pieces. Text of kept or replaced
// columns is also gathered in m_kept and given to the listener at the end of the field, before the
// separator or line end is copied. The listener can refuse a record, which stops the stream for
// good.
CsvStream::CsvStream(Settings settings, OutputBuffer *output, CsvListener &listener)
    : m_settings(std::move(settings)), m_output(output), m_listener(listener), m_stops(m_settings.separator),
      m_record(m_settings.firstRecord), m_line(m_settings.firstLine),
      m_kept(new char[std::max<std::size_t>(m_settings.keptBytes, 1)])
{
}

void CsvStream::copyUpTo(const char *to)
{
    // m_copyFrom is the first byte not yet dealt with. It moves on even while copying is off, and
    // that is how the bytes of a replaced field are dropped.
    if (m_copying && m_output && m_copyFrom && to > m_copyFrom)
        m_output->append(std::string_view(m_copyFrom, std::size_t(to - m_copyFrom)));
    m_copyFrom = to;
}

void CsvStream::startKeptField(const char *at)
{
    // What stands before the field, its separator included, has to go out before copying is turned
    // off.
    if (m_role == Replaced) {
        copyUpTo(at);
        m_copying = false;
    }
    m_keptSize = 0;
    m_cell = CsvCell();
    m_cell.column = m_column;
    m_cell.rawBegin = at;
}

void CsvStream::keepText(const char *begin, const char *end)
{
    const auto length = std::size_t(end - begin);
    // The length counts the whole field, the buffer only its start: with keptBytes 8, pieces of 5
    // and 6 bytes give length 11 and 8 bytes kept. A length above text.size() thus shows a cut
    // cell.
    m_cell.length += length;
    const std::size_t taken = std::min(length, m_settings.keptBytes - m_keptSize);
    std::memcpy(m_kept.get() + m_keptSize, begin, taken);
    m_keptSize += taken;
}

void CsvStream::endKeptField(const char *at)
{
    // Comes before the listener call, so that anything it writes lands behind the field, or in its
    // place when the field is replaced.
    copyUpTo(at);
    m_cell.text = std::string_view(m_kept.get(), m_keptSize);
    m_cell.rawEnd = at;
    m_listener.cellEnded(m_cell);
    m_copying = true;
    m_role = Passed;
}

void CsvStream::endLastField(const char *at)
{
    // A line holding only "" is no blank line, as its quote clears m_fieldEmpty. Copying is turned
    // on again because a replaced first column may have turned it off.
    if (m_column == 0 && m_fieldEmpty && m_settings.blankLines == BlankLines::Passed) {
        m_role = Passed;
        m_copying = true;
        m_blank = true;
        return;
    }
    endField(at);
}

bool CsvStream::endRecord()
{
    const std::size_t fields = std::exchange(m_blank, false) ? 0 : m_column;
    // On a refusal the record number stays, so that record() names the refused record.
    if (!m_listener.recordEnded(m_record, fields)) {
        m_stopped = true;
        return false;
    }
    ++m_record;
    ++m_line;
    m_column = 0;
    m_state = State::FieldStart;
    return true;
}

const char *CsvStream::scan(const char *p, const char *const end)
{
    m_copyFrom = p;
    // A line end, when the record's text and its end must be told apart
    // (a field inserted or replaced before it).
    auto endLine = [&](const char *lineEnd, const char *after) -> bool {
        endLastField(lineEnd);
        if (!endRecord())
            return false;
        copyUpTo(after);
        if (m_output)
            m_output->endLine();
        return true;
    };

    // The last piece ended with a CR that was not copied, so it is written here by hand. "a\r" and
    // then "\nb" gives "a", then "\r" and "\n", as one line end.
    if (m_carriageReturnHeld && p < end) {
        m_carriageReturnHeld = false;
        if (*p == '\n') {
            endLastField(p);
            if (!endRecord())
                return p + 1;
            if (m_output && m_copying)
                m_output->append("\r");
            copyUpTo(p + 1);
            if (m_output)
                m_output->endLine();
            ++p;
        } else { // a CR alone ends the record, as in old Mac files
            endLastField(p);
            if (!endRecord())
                return p;
            if (m_output) {
                m_output->append("\r");
                m_output->endLine();
            }
        }
    }

    while (p < end) {
        switch (m_state) {
        case State::FieldStart:
            startField(p);
            if (*p == '"') {
                // Has to follow startField(), which resets the cell of a kept column.
                m_cell.quoted = true;
                m_fieldEmpty = false;
                m_quoteLine = m_line;
                m_state = State::Quoted;
                ++p;
                break;
            }
            m_state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted: {
            // Quotes are no stops here: one in the middle of an unquoted field is plain text.
            const char *stop = m_stops.find(p, end);
            if (stop != p) {
                keep(p, stop);
                m_fieldEmpty = false;
            }
            p = stop;
            if (p == end)
                break;
            if (*p == m_settings.separator) {
                endField(p);
                m_state = State::FieldStart;
                ++p;
            } else if (*p == '\n') {
                if (!endLine(p, p + 1))
                    return p + 1;
                ++p;
            } else if (p + 1 == end) { // a CR, and what follows it is still to come
                copyUpTo(p);
                // The caller may reuse the piece's memory, so no copy may start from it later.
                m_copyFrom = nullptr;
                m_pieceEnd = end;
                m_carriageReturnHeld = true;
                return end;
            } else {
                const char *after = p + (p[1] == '\n' ? 2 : 1); // CRLF, or a CR alone
                if (!endLine(p, after))
                    return after;
                p = after;
            }
            break;
        }
        case State::Quoted: {
            const auto *quote = static_cast<const char *>(std::memchr(p, '"', std::size_t(end - p)));
            const char *stop = quote ? quote : end;
            // Counted up to the quote only, so that no line break is counted twice.
            m_line += std::size_t(std::count(p, stop, '\n'));
            keep(p, stop);
            p = stop;
            if (quote) {
                m_state = State::QuoteInQuoted;
                ++p;
            }
            break;
        }
        case State::QuoteInQuoted:
            if (*p == '"') { // a doubled quote: one quote of the text
                keep(p, p + 1);
                m_state = State::Quoted;
                ++p;
            } else {
                // `p` stays where it is: the Unquoted state handles this byte as separator, line
                // end or further text, so "a"b reads as ab.
                m_state = State::Unquoted;
            }
            break;
        }
    }
    // The piece goes out even in the middle of a record; holding it back until the record is whole
    // is the output's task.
    copyUpTo(end);
    m_copyFrom = nullptr;
    m_pieceEnd = end;
    return end;
}

bool CsvStream::finish()
{
    m_copyFrom = nullptr; // every byte given has been copied
    // Only an open quote fails. A quote as the very last byte leaves QuoteInQuoted, which counts
    // as closed.
    if (m_state == State::Quoted)
        return false;
    if (m_state == State::FieldStart && m_column > 0)
        startField(m_pieceEnd); // the empty last field of "a;b;"
    if (m_carriageReturnHeld) { // the input ends with CR: that ends the record
        m_carriageReturnHeld = false;
        // The field ends before the CR, the last byte of the piece.
        endLastField(m_pieceEnd - 1);
        if (endRecord() && m_output) {
            m_output->append("\r");
            m_output->endLine();
        }
    } else if (m_state != State::FieldStart || m_column > 0) {
        // A last record without a line end. After a line end the state is FieldStart in column 0,
        // and nothing is left to do. The listener may refuse this record too, which shows in
        // stopped() and not in the return value.
        endLastField(m_pieceEnd);
        if (endRecord() && m_output)
            m_output->endLine();
    }
    return true;
}

} // namespace sorvani::cli
