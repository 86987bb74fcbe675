// SPDX-License-Identifier: MIT
#include "RunConverter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

void CloseIfOpen(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads what is there, and adds it to `writes` as well when that is given
// (a packet socket gives one write() at a time); false at the end of the stream.
bool Drain(int fd, std::string &into, std::vector<std::string> *writes = nullptr)
{
    static char chunk[1 << 20]; // more than any write of the program
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
        into.append(chunk, static_cast<std::size_t>(got));
        if (writes)
            writes->emplace_back(chunk, static_cast<std::size_t>(got));
        return true;
    }
    return got < 0 && errno == EINTR;
}

// The high-water mark of the resident set of a running program, 0 once it has
// ended. (The rusage of wait4() would not do: a child made with vfork(), as
// posix_spawn() makes it, counts the parent's memory until its exec.)
long PeakMemoryKiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return 0;
}

// A connected pair of sockets that keep the bounds of each write, as a Pipe.
Pipe MakePacketSocket()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
    ::shutdown(ends[0], SHUT_WR);
    ::shutdown(ends[1], SHUT_RD);
    return {ends[0], ends[1]};
}

} // namespace

int SpawnConverter(const std::vector<std::string> &arguments, int in, int out, int err)
{
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);

    std::vector<char *> argv;
    std::string program = SORVANI_CONVERT_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string &argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error(program + ": " + std::strerror(spawned));
    return pid;
}

std::string ReadToEndAndClose(int fd)
{
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR);)
        text.append(chunk, std::size_t(std::max<ssize_t>(got, 0)));
    ::close(fd);
    return text;
}

int WaitForExit(int pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

Pipe MakePipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    return {ends[0], ends[1]};
}

ProgramResult RunConverter(const std::vector<std::string> &arguments, std::string_view input, const RunOptions &options)
{
    // The program may end before it has read all of its input (a usage error);
    // writing to it then must fail with EPIPE rather than end the test.
    Pipe in = options.readSize ? MakePacketSocket() : MakePipe();
    Pipe out = options.outputWrites ? MakePacketSocket() : MakePipe();
    Pipe err = MakePipe();
    if (options.childEnds == ChildEnds::NonBlocking) {
        ::fcntl(in.read, F_SETFL, O_NONBLOCK);
        ::fcntl(out.write, F_SETFL, O_NONBLOCK);
    }
    const pid_t pid = SpawnConverter(arguments, in.read, out.write, err.write);
    CloseIfOpen(in.read);
    CloseIfOpen(out.write);
    CloseIfOpen(err.write);

    ProgramResult result;
    if (input.empty())
        CloseIfOpen(in.write);
    else
        ::fcntl(in.write, F_SETFL, O_NONBLOCK);

    // Feed and collect at once: either side may fill a pipe while the other waits.
    while (out.read >= 0 || err.read >= 0) {
        std::array<pollfd, 3> watched = {{{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        if (watched[0].revents != 0) {
            const std::size_t piece = options.readSize ? std::min(options.readSize, input.size()) : input.size();
            const ssize_t sent = ::write(in.write, input.data(), piece);
            if (sent > 0)
                input.remove_prefix(static_cast<std::size_t>(sent));
            if (input.empty() || (sent < 0 && errno != EAGAIN && errno != EINTR))
                CloseIfOpen(in.write);
        }
        if (watched[1].revents != 0 && !Drain(out.read, result.out, options.outputWrites ? &result.writes : nullptr))
            CloseIfOpen(out.read);
        result.peakMemoryKiB = std::max(result.peakMemoryKiB, PeakMemoryKiB(pid));
        if (watched[2].revents != 0 && !Drain(err.read, result.err))
            CloseIfOpen(err.read);
    }
    CloseIfOpen(in.write);
    result.exitCode = WaitForExit(pid);
    return result;
}

std::ostream &operator<<(std::ostream &stream, const ProgramResult &result)
{
    return stream << "exit " << result.exitCode << "\n--- stdout ---\n"
                  << result.out << "--- stderr ---\n"
                  << result.err;
}
