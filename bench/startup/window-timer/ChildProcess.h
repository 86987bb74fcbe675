// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// One run of the measured program: started with fork and exec, ended with
// SIGTERM, its memory read from the kernel.
class ChildProcess {
public:
    // Starts `command` (program and arguments, searched in PATH). Throws
    // std::system_error if the fork fails; a failing exec shows as an early exit.
    explicit ChildProcess(const std::vector<std::string> &command);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }

    // The exit description ("exit status 1", "signal 11") if the process has
    // already ended on its own, without blocking.
    std::optional<std::string> endedEarly();

    // Memory of the running program in KiB, -1 where unknown. The peak is
    // VmHWM of its own address space, so nothing of the fork before the exec
    // is counted. The current resident set splits into anonymous pages (heap,
    // private to the process) and file pages (mostly library code, shared
    // with other programs that use the same libraries).
    struct Memory {
        long peakKiB = -1;
        long anonymousKiB = -1;
        long fileKiB = -1;
    };
    Memory memory() const;

    struct Ending {
        long maxResidentKiB = -1; // ru_maxrss from wait4
        bool endedByTerm = false; // false: it had to be killed, or ended otherwise
    };
    // Sends SIGTERM, waits up to `graceMs`, then SIGKILL; reaps the process.
    Ending terminate(int graceMs);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};
