// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sorvani::cli {

// A file that is written whole or not at all: the text goes to a temporary
// file beside it, which takes its place by a rename only in commit(). Until
// then the file stays as it was, so it may also be the file being read.
// An existing file keeps its permissions; a symbolic link keeps pointing to
// it. Without commit() the temporary file is removed again. A path that
// names no regular file (/dev/stdout, a pipe) is written directly: a rename
// would replace the device or pipe itself.
class ReplacementFile {
public:
    // Creates the temporary file; false with errorNumber() when that fails.
    bool create(const std::string &path);
    int descriptor() const { return m_descriptor; }
    // Writes the data to the disk and renames the temporary file over the
    // target; false with errorNumber() when any of that fails.
    bool commit();
    void discard();
    // Whether the file is replaced whole at commit(), rather than written directly.
    bool replacesWhole() const { return !m_temporary.empty(); }
    int errorNumber() const { return m_errorNumber; }

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;
    ~ReplacementFile() { discard(); }

private:
    bool fail();

    std::string m_target;    // the file itself, with links followed
    std::string m_temporary; // beside it
    int m_descriptor = -1;
    int m_errorNumber = 0;
};

} // namespace sorvani::cli
