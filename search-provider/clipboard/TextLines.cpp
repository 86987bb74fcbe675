// SPDX-License-Identifier: MIT
#include "TextLines.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

// Drains a descriptor into lines and keeps the newest usable one, carrying an unfinished line over
// from one call to the next. When the input ends or fails, the stored descriptor becomes -1, which
// ended() reports and which stops later reads.
TextLines::TextLines(int fd, std::string first)
    : m_fd(fd)
    , m_latest(std::move(first))
{
    if (m_latest.size() > MaxLength)
        m_latest.clear();
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

bool TextLines::readAvailable()
{
    bool arrived = false;
    char buffer[4096];
    while (m_fd >= 0) {
        const ssize_t got = read(m_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (got <= 0) {
            // The end, or an input that cannot be read: an unfinished last
            // line is a text all the same.
            if (!m_partial.empty() && !m_overlong) {
                m_latest = m_partial;
                arrived = true;
            }
            m_partial.clear();
            m_fd = -1;
            break;
        }
        // Reading "a\nb\nc" leaves "b" as the latest text and "c" in m_partial for the next call.
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                if (!m_partial.empty() && !m_overlong) {
                    m_latest = m_partial;
                    arrived = true;
                }
                m_partial.clear();
                m_overlong = false;
            } else if (m_partial.size() == MaxLength) {
                // The flag lasts until the newline, so the whole line is dropped rather than
                // served cut to MaxLength bytes.
                m_overlong = true;
            } else {
                m_partial.push_back(c);
            }
        }
    }
    return arrived;
}
