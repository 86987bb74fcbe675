// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace sorvani::cli {

// Collects output and hands it to a file descriptor in large writes, so that
// a batch of many lines costs a few system calls rather than one per line.
// Text may be written straight into the buffer: room() gives space for a
// number of bytes and commit() takes what was written there.
//
// A descriptor that is non-blocking (EAGAIN) is waited for with poll().
// After the first failed write nothing more is written: failed() tells, and
// errorNumber() says why.
class OutputBuffer {
public:
    static constexpr std::size_t Capacity = 64 * 1024;
    static constexpr std::size_t MaxRoom = 256; // the most that room() may be asked for

    explicit OutputBuffer(int fileDescriptor);
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // Space for `size` bytes (at most MaxRoom) at the end of the pending text,
    // flushing first when the buffer is full.
    char *room(std::size_t size)
    {
        if (Capacity + MaxRoom - m_size < size) [[unlikely]]
            flush();
        return m_buffer.get() + m_size;
    }
    void commit(std::size_t written)
    {
        m_size += written;
        if (m_size >= Capacity) [[unlikely]]
            flush();
    }
    void append(std::string_view text);

    // Writes everything pending; false once any write has failed.
    bool flush();
    bool failed() const { return m_errorNumber != 0; }
    int errorNumber() const { return m_errorNumber; }

private:
    int m_fileDescriptor;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    int m_errorNumber = 0;
};

} // namespace sorvani::cli
