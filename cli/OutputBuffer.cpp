// SPDX-License-Identifier: MIT
#include "OutputBuffer.h"

#include "WaitForDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace sorvani::cli {

// Gathers text in one buffer and hands it on with write(). The MaxRoom bytes beyond Capacity mean
// that any permitted piece fits while fewer than Capacity bytes are pending.
OutputBuffer::OutputBuffer(int fileDescriptor)
    : m_fileDescriptor(fileDescriptor), m_buffer(new char[Capacity + MaxRoom])
{
}

void OutputBuffer::append(std::string_view text)
{
    while (!text.empty()) {
        // room() takes no more than MaxRoom: 600 bytes go as 256, 256 and 88.
        const std::size_t piece = std::min(text.size(), MaxRoom);
        std::memcpy(room(piece), text.data(), piece);
        commit(piece);
        text.remove_prefix(piece);
    }
}

bool OutputBuffer::flush()
{
    std::size_t done = 0;
    while (done < m_size && !failed()) {
        const ssize_t written = ::write(m_fileDescriptor, m_buffer.get() + done, m_size - done);
        if (written >= 0)
            done += static_cast<std::size_t>(written);
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            WaitForDescriptor(m_fileDescriptor, Direction::Write);
        else if (errno != EINTR)
            m_errorNumber = errno;
    }
    // Emptied after a failure too, so that room() still has space to give.
    m_size = 0;
    return !failed();
}

} // namespace sorvani::cli
