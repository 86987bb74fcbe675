#pragma once

#include <string>
#include <string_view>

namespace sorvani::cli {

// Collects output and hands it to a file descriptor in large writes, so that
// a batch of many lines costs a few system calls rather than one per line.
// After the first failed write everything further is dropped and failed() tells.
class OutputBuffer {
public:
    explicit OutputBuffer(int fileDescriptor) : m_fileDescriptor(fileDescriptor) {}
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    void append(std::string_view text)
    {
        m_pending += text;
        if (m_pending.size() >= FlushThreshold)
            flush();
    }
    void flush();
    bool failed() const { return m_failed; }

private:
    static constexpr std::size_t FlushThreshold = 64 * 1024;

    int m_fileDescriptor;
    std::string m_pending;
    bool m_failed = false;
};

} // namespace sorvani::cli
