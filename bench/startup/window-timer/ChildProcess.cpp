// SPDX-License-Identifier: MIT
#include "ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

namespace {

// Runs one command as a child process and follows it until it has been reaped. Both endedEarly and
// terminate can reap it, and whichever does sets m_reaped; after that neither uses the pid again,
// since the kernel may give it to another process. The destructor ends a child that nobody has
// reaped, and memory has figures only while the child still runs.
std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &command)
{
    // Built before the fork: the child only calls async-signal-safe functions.
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (m_pid == 0) {
        execvp(argv[0], argv.data());
        const char message[] = "window_timer: cannot start the program\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice. endedEarly then gives "exit status 127".
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (!m_reaped)
        terminate(1000);
}

std::optional<std::string> ChildProcess::endedEarly()
{
    if (m_reaped)
        return "already reaped";
    int status = 0;
    // Zero means still running and -1 an error; both count as not ended.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return std::nullopt;
    m_reaped = true;
    return describeStatus(status);
}

ChildProcess::Memory ChildProcess::memory() const
{
    Memory memory;
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // A line that doesn't match leaves its field alone, so a missing entry stays -1.
        std::sscanf(line.c_str(), "VmHWM: %ld kB", &memory.peakKiB);
        std::sscanf(line.c_str(), "RssAnon: %ld kB", &memory.anonymousKiB);
        std::sscanf(line.c_str(), "RssFile: %ld kB", &memory.fileKiB);
    }
    return memory;
}

ChildProcess::Ending ChildProcess::terminate(int graceMs)
{
    Ending ending;
    if (m_reaped)
        return ending;
    int status = 0;
    rusage usage{};
    const auto reap = [&](int options) {
        pid_t done;
        while ((done = wait4(m_pid, &status, options, &usage)) < 0 && errno == EINTR) {
        }
        return done;
    };

    kill(m_pid, SIGTERM);
    constexpr int PollMs = 5;
    pid_t done = reap(WNOHANG);
    // Polls because wait4 has no timeout: a grace of 1000 ms allows up to 200 sleeps of 5 ms.
    for (int waited = 0; done == 0 && waited < graceMs; waited += PollMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
        done = reap(WNOHANG);
    }
    if (done == 0) {
        kill(m_pid, SIGKILL);
        // SIGKILL can't be caught, so this wait may block.
        done = reap(0);
    }
    if (done != m_pid)
        return ending;
    m_reaped = true;
    ending.maxResidentKiB = usage.ru_maxrss;
    ending.endedByTerm = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return ending;
}
