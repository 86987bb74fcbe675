// SPDX-License-Identifier: MIT
#include "ResidentMemory.h"

#include <fstream>
#include <string>

// Finds the VmRSS: line and parses what follows its six characters; stol skips blanks and ignores
// the unit.
long ResidentMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}
