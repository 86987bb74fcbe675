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

// Runs the built sorvani-convert with these arguments, feeds it input on
// stdin and collects everything it writes until it ends.
ProgramResult RunConverter(const std::vector<std::string> &arguments, std::string_view input = {});

std::ostream &operator<<(std::ostream &stream, const ProgramResult &result);
