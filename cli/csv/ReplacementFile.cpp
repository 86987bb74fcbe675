// SPDX-License-Identifier: MIT
#include "ReplacementFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sorvani::cli {

// Builds a file's new content in a hidden temporary sibling that a rename puts in place, or opens
// the target itself when it is no regular file. The caller runs create(), writes to descriptor(),
// then calls commit(), which tells the two cases apart by whether m_temporary is empty. Failing
// calls go through fail(), which saves errno before the cleanup in discard() can overwrite it.
bool ReplacementFile::fail()
{
    m_errorNumber = errno;
    discard();
    return false;
}

bool ReplacementFile::create(const std::string &path)
{
    // Beside the file a link points to, so that the rename replaces the file
    // and not the link.
    m_target = path;
    if (char *real = ::realpath(path.c_str(), nullptr)) {
        m_target = real;
        std::free(real);
    }
    struct stat existing;
    if (::stat(m_target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        m_descriptor = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return m_descriptor >= 0 || fail();
    }
    // A new "out/a.csv" gives the template "out/.a.csv.XXXXXX": in the same directory, because a
    // rename cannot cross file systems.
    const std::size_t slash = m_target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    m_temporary = directory + "." + name + ".XXXXXX";
    m_descriptor = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_descriptor < 0) {
        // No file was created, so discard() must find no name to unlink.
        m_temporary.clear();
        return fail();
    }
    // mkostemp makes it private: give it what the file had, or what a new file gets.
    mode_t mode;
    if (::stat(m_target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // umask() tells the mask only by setting it, so it is put back at once; a mask of 022
        // gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(m_descriptor, mode) != 0)
        return fail();
    return true;
}

bool ReplacementFile::commit()
{
    if (m_temporary.empty()) { // written directly
        const int descriptor = std::exchange(m_descriptor, -1);
        if (::close(descriptor) != 0)
            return fail();
        return true;
    }
    // The data must be on disk before the rename gives it the target's name.
    if (::fsync(m_descriptor) != 0)
        return fail();
    const int descriptor = m_descriptor;
    // Given up before close(), so that discard() cannot close the same number twice if this fails.
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        return fail();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return fail();
    m_temporary.clear();
    return true;
}

void ReplacementFile::discard()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

} // namespace sorvani::cli
