// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct ProgramResult {
    int exitCode = -1; // the exit status, or -signal when a signal ended the program
    std::string out;
    std::string err;
};

enum class ChildEnds { Blocking, NonBlocking };

// Runs the built sorvani-convert with these arguments, feeds it input on
// stdin and collects everything it writes until it ends. With
// ChildEnds::NonBlocking its stdin and stdout are non-blocking pipes.
ProgramResult RunConverter(const std::vector<std::string> &arguments, std::string_view input = {},
                           ChildEnds childEnds = ChildEnds::Blocking);

struct Pipe {
    int read = -1;
    int write = -1;
};

// A pipe whose ends are closed on exec.
Pipe MakePipe();

// Starts the built sorvani-convert on these descriptors and returns its pid.
// The descriptors stay open here; SIGPIPE is ignored from then on, so that a
// write to a program that has ended fails with EPIPE instead.
int SpawnConverter(const std::vector<std::string> &arguments, int in, int out, int err);

// Its exit status, or -signal when a signal ended it.
int WaitForExit(int pid);

std::ostream &operator<<(std::ostream &stream, const ProgramResult &result);
