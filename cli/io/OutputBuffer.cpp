// SPDX-License-Identifier: MIT
#include "OutputBuffer.h"

#include "WaitForDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace sorvani::cli {

// Gathers text in one buffer and sends it from the front through write(), which moves the unsent
// rest down. m_lineEnd divides the pending bytes into whole lines and an unfinished one:
// flushLines() sends the first part, flush() both, and makeRoom() touches the unfinished line only
// when that alone fills the hold. Once such a line has gone out in part, m_lineStartWritten makes
// replaceInLine() refuse and dropUnfinishedLine() return false.
OutputBuffer::OutputBuffer(int fileDescriptor, std::size_t hold)
    : m_fileDescriptor(fileDescriptor), m_hold(std::max(hold, Capacity)),
      // Pages of it that are never written take no memory.
      m_buffer(new char[m_hold + MaxRoom])
{
}

void OutputBuffer::appendInPieces(std::string_view text)
{
    while (!text.empty()) {
        if (m_size >= m_hold) [[unlikely]]
            makeRoom();
        const std::size_t piece = std::min(text.size(), m_hold + MaxRoom - m_size);
        std::memcpy(m_buffer.get() + m_size, text.data(), piece);
        m_size += piece;
        text.remove_prefix(piece);
    }
}

// Leaves m_size below m_hold, so more than MaxRoom bytes are free afterwards, which room() and
// appendInPieces() rely on.
void OutputBuffer::makeRoom()
{
    if (m_lineEnd > 0) {
        write(m_lineEnd);
        if (m_size < m_hold)
            return;
    }
    // The unfinished line alone fills what is held: it cannot end a write.
    m_lineStartWritten = true;
    write(m_size);
}

bool OutputBuffer::replaceInLine(std::size_t offset, std::size_t replaced, std::string_view text)
{
    // The offset is checked first, so that lineSize() - offset cannot wrap below zero.
    if (m_lineStartWritten || offset > lineSize() || replaced > lineSize() - offset
        || (text.size() > replaced && m_hold + MaxRoom - m_size < text.size() - replaced))
        return false;
    char *at = m_buffer.get() + m_lineEnd + offset;
    // The tail moves before the text is copied, or a longer text would overwrite it: in "a;bb;c",
    // putting "xyz" for the 2 bytes at offset 2 first shifts ";c" from 4 to 5.
    std::memmove(at + text.size(), at + replaced, lineSize() - offset - replaced);
    std::memcpy(at, text.data(), text.size());
    m_size = m_size - replaced + text.size();
    return true;
}

bool OutputBuffer::dropUnfinishedLine()
{
    m_size = m_lineEnd;
    return !std::exchange(m_lineStartWritten, false);
}

bool OutputBuffer::flushLines()
{
    write(m_lineEnd);
    return !failed();
}

bool OutputBuffer::flush()
{
    write(m_size);
    m_lineStartWritten = false;
    return !failed();
}

void OutputBuffer::write(std::size_t size)
{
    std::size_t done = 0;
    while (done < size && !failed()) {
        // May take fewer bytes than offered, so the loop goes on from `done`; after EINTR it
        // simply tries again.
        const ssize_t written = ::write(m_fileDescriptor, m_buffer.get() + done, size - done);
        if (written >= 0)
            done += static_cast<std::size_t>(written);
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            WaitForDescriptor(m_fileDescriptor, Direction::Write);
        else if (errno != EINTR)
            m_errorNumber = errno;
    }
    // After a failure nothing is kept: nothing more will be written.
    const std::size_t kept = failed() ? 0 : m_size - size;
    std::memmove(m_buffer.get(), m_buffer.get() + size, kept);
    m_size = kept;
    m_lineEnd = 0;
}

} // namespace sorvani::cli
