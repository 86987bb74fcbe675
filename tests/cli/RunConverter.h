// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct ProgramResult {
    int exitCode = -1; // the exit status, or -signal when a signal ended the program
    std::string out;
    std::string err;
    std::vector<std::string> writes; // with RunOptions::outputWrites: stdout, one string per write()
    long peakMemoryKiB = 0;          // the largest resident set the program had by its last output
};

enum class ChildEnds { Blocking, NonBlocking };

struct RunOptions {
    // Non-blocking: stdin and stdout are non-blocking pipes.
    ChildEnds childEnds = ChildEnds::Blocking;
    // Not 0: stdin is a socket that hands the input over in pieces of this
    // size, one for each read() of the program.
    std::size_t readSize = 0;
    // stdout is a socket that keeps the bounds of each write() (writes).
    bool outputWrites = false;
};

// Runs the built sorvani-convert with these arguments, feeds it input on
// stdin and collects everything it writes until it ends.
ProgramResult RunConverter(const std::vector<std::string> &arguments, std::string_view input = {},
                           const RunOptions &options = {});
inline ProgramResult RunConverter(const std::vector<std::string> &arguments, std::string_view input,
                                  ChildEnds childEnds)
{
    return RunConverter(arguments, input, RunOptions{.childEnds = childEnds});
}

struct Pipe {
    int read = -1;
    int write = -1;
};

// A pipe whose ends are closed on exec.
Pipe MakePipe();

// Everything left to read from fd, which it then closes.
std::string ReadToEndAndClose(int fd);

// Starts the built sorvani-convert on these descriptors and returns its pid.
// The descriptors stay open here; SIGPIPE is ignored from then on, so that a
// write to a program that has ended fails with EPIPE instead.
int SpawnConverter(const std::vector<std::string> &arguments, int in, int out, int err);

// Its exit status, or -signal when a signal ended it.
int WaitForExit(int pid);

std::ostream &operator<<(std::ostream &stream, const ProgramResult &result);
