// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The texts the search service sends to the clipboard helper on its standard
// input, one a line. Reads whatever has arrived without waiting and keeps
// only the newest complete line: a text that a newer one replaced before it
// could be served is never put on the clipboard at all.
class TextLines {
public:
    // Makes `fd` non-blocking; `first` is the text before any line.
    TextLines(int fd, std::string first);

    // Reads what is there. Returns true when a new text arrived; `latest()`
    // holds it. Blank lines and lines longer than MaxLength are skipped.
    bool readAvailable();

    const std::string &latest() const { return m_latest; }
    bool ended() const { return m_fd < 0; }
    int fd() const { return m_fd; }

    static constexpr std::size_t MaxLength = 4096;

private:
    int m_fd;
    std::string m_partial;
    bool m_overlong = false;
    std::string m_latest;
};
