#include "OutputBuffer.h"

#include <cerrno>
#include <unistd.h>

namespace sorvani::cli {

void OutputBuffer::flush()
{
    std::string_view rest = m_pending;
    while (!rest.empty() && !m_failed) {
        const ssize_t written = ::write(m_fileDescriptor, rest.data(), rest.size());
        if (written >= 0)
            rest.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            m_failed = true;
    }
    m_pending.clear();
}

} // namespace sorvani::cli
