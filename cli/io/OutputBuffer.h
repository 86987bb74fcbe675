// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace sorvani::cli {

// Collects output and hands it to a file descriptor in large writes, so that
// a batch of many lines costs a few system calls rather than one per line.
// Text may be written straight into the buffer: room() gives space for a
// number of bytes and commit() takes what was written there.
//
// Every write ends at a line end that endLine() marked, so a reader that
// stops, or a run that is interrupted, never leaves half a line behind. The
// text after the last line end is held back up to `hold` bytes; only a line
// longer than that is written in pieces. Whole lines are written once
// Capacity bytes are pending.
//
// A descriptor that is non-blocking (EAGAIN) is waited for with poll().
// After the first failed write nothing more is written: failed() tells, and
// errorNumber() says why.
class OutputBuffer {
public:
    static constexpr std::size_t Capacity = 64 * 1024;
    static constexpr std::size_t MaxRoom = 256; // the most that room() may be asked for

    explicit OutputBuffer(int fileDescriptor, std::size_t hold = Capacity);
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // Space for `size` bytes (at most MaxRoom) at the end of the pending text,
    // writing the whole lines first when the buffer is full.
    char *room(std::size_t size)
    {
        if (m_hold + MaxRoom - m_size < size) [[unlikely]]
            makeRoom();
        return m_buffer.get() + m_size;
    }
    void commit(std::size_t written) { m_size += written; }
    void append(std::string_view text)
    {
        if (text.size() <= m_hold + MaxRoom - m_size) [[likely]] {
            std::memcpy(m_buffer.get() + m_size, text.data(), text.size());
            m_size += text.size();
        } else {
            appendInPieces(text);
        }
    }

    // The text so far ends a line (or a record of several lines): it may be
    // written from now on, and is once the buffer is full.
    void endLine()
    {
        m_lineEnd = m_size;
        m_lineStartWritten = false;
        if (m_size >= Capacity) [[unlikely]]
            flushLines();
    }
    // The text after the last line end: how long it is, and a way to
    // change it. replaceInLine() puts `text` in place of the `replaced`
    // bytes at `offset`, moving what follows; false, with the line as it
    // was, when the line has been written in part already or the held text
    // is full.
    std::size_t lineSize() const { return m_size - m_lineEnd; }
    bool replaceInLine(std::size_t offset, std::size_t replaced, std::string_view text);

    // Forgets the text after the last line end. False when part of it has
    // been written already, as a line longer than the buffer is.
    bool dropUnfinishedLine();

    // Writes the text up to the last line end, keeping the rest.
    bool flushLines();
    // Writes everything pending; false once any write has failed.
    bool flush();
    bool failed() const { return m_errorNumber != 0; }
    int errorNumber() const { return m_errorNumber; }

private:
    void makeRoom();
    void appendInPieces(std::string_view text);
    void write(std::size_t size); // the first `size` bytes, then moves the rest to the front

    int m_fileDescriptor;
    std::size_t m_hold; // at least Capacity
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    std::size_t m_lineEnd = 0;        // where the last line that endLine() marked ends
    bool m_lineStartWritten = false;  // the line after it was too long and is partly written
    int m_errorNumber = 0;
};

} // namespace sorvani::cli
