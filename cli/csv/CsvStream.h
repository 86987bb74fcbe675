// SPDX-License-Identifier: MIT
#pragma once

#include "CsvStops.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorvani::cli {

class OutputBuffer;

// A field whose text the stream keeps, at its end.
struct CsvCell {
    std::size_t column = 0;      // 0-based
    std::string_view text;       // without its quotes, doubled quotes single; at most the kept bytes
    std::size_t length = 0;      // of the whole text
    bool quoted = false;
    // Where the field lies, quotes and all, in the bytes given to scan(): of
    // use only to a caller that gives all of its input at once.
    const char *rawBegin = nullptr;
    const char *rawEnd = nullptr;
};

// What the stream reports while it reads.
class CsvListener {
public:
    virtual ~CsvListener() = default;
    // At the end of each kept field, before the bytes after it are copied:
    // what it writes to the output stands right after the field (or, for a
    // replaced field, in its place).
    virtual void cellEnded(const CsvCell &cell) = 0;
    // At the end of each record, before its line end is copied. `fields` is
    // 0 for a blank line that is passed. Returning false stops the stream
    // before that line end.
    virtual bool recordEnded(std::uint64_t record, std::size_t fields) = 0;
};

// Reads CSV as it comes, in pieces of any size, and copies it to the output
// byte for byte, except the fields that it is told to replace. RFC 4180:
// a field that starts with a quote runs to the next single quote and may hold
// separators, line breaks and doubled quotes; a record ends at LF or CRLF.
// Where files stray from it, it reads them as spreadsheets do: a quote inside
// an unquoted field is text, and so is whatever follows a closing quote, and
// a CR alone (the line end of old Mac files) ends a record too.
//
// Memory does not grow with the input: of a kept field only its first
// keptBytes bytes are held.
class CsvStream {
public:
    enum Role : unsigned char {
        Passed,   // copied
        Kept,     // copied, and its text reported
        Replaced, // its text reported, and not copied
    };

    enum class BlankLines {
        Passed,  // a line with nothing on it is copied, and reported as a record of no fields
        Records, // it is a record of one empty field
    };

    struct Settings {
        char separator = ';';
        BlankLines blankLines = BlankLines::Records;
        std::vector<Role> roles; // by column; columns beyond have otherRole
        Role otherRole = Passed;
        std::size_t keptBytes = 0;
        std::uint64_t firstRecord = 1;
        std::uint64_t firstLine = 1; // of the input, where the first record starts
    };

    // Without an output the stream only reports.
    CsvStream(Settings settings, OutputBuffer *output, CsvListener &listener);

    // Reads these bytes. Returns `end`, or, once the listener refused the
    // end of a record, where the record after it would begin.
    const char *scan(const char *begin, const char *end);
    bool stopped() const { return m_stopped; }

    // At the end of the input: ends a last record that has no line end.
    // False when a quoted field is still open; quoteLine() tells where it began.
    bool finish();

    std::uint64_t record() const { return m_record; }    // the one being read
    std::uint64_t quoteLine() const { return m_quoteLine; } // 1-based line of the input

private:
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    Role roleOf(std::size_t column) const
    {
        return column < m_settings.roles.size() ? m_settings.roles[column] : m_settings.otherRole;
    }
    // Most fields are passed: for them these do next to nothing.
    void startField(const char *at)
    {
        m_fieldEmpty = true;
        m_role = roleOf(m_column);
        if (m_role != Passed)
            startKeptField(at);
    }
    void keep(const char *begin, const char *end)
    {
        if (m_role != Passed)
            keepText(begin, end);
    }
    void endField(const char *at)
    {
        if (m_role != Passed)
            endKeptField(at);
        ++m_column;
    }
    void startKeptField(const char *at);
    void keepText(const char *begin, const char *end);
    void endKeptField(const char *at);
    void endLastField(const char *at);
    bool endRecord();
    void copyUpTo(const char *to);

    Settings m_settings;
    OutputBuffer *m_output;
    CsvListener &m_listener;
    CsvStops m_stops;

    State m_state = State::FieldStart;
    bool m_carriageReturnHeld = false; // a CR ended the last piece: a line end if LF follows
    bool m_copying = true;             // false within a replaced field
    bool m_stopped = false;
    const char *m_copyFrom = nullptr;  // the bytes from here on are still to be copied
    const char *m_pieceEnd = nullptr;  // the end of the bytes last given
    std::uint64_t m_record;
    std::uint64_t m_line;
    std::uint64_t m_quoteLine = 0;
    std::size_t m_column = 0;

    // The field being read.
    Role m_role = Passed;
    bool m_fieldEmpty = true;
    bool m_blank = false; // the record ending is a blank line
    CsvCell m_cell;
    // The first keptBytes bytes of the field's text: a buffer of that size,
    // filled by plain copies.
    std::unique_ptr<char[]> m_kept;
    std::size_t m_keptSize = 0;
};

} // namespace sorvani::cli
