// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace sorvani::cli {

struct ReadOutcome {
    enum Kind { Data, End, Interrupted, Failed } kind;
    std::size_t size = 0; // for Data: more than 0
    int errorNumber = 0;  // for Failed
};

// Reads what is there, at most `size` bytes, waiting for a non-blocking
// descriptor. SIGINT or SIGTERM (see Interruption) makes it Interrupted,
// whatever was read.
ReadOutcome ReadInput(int fileDescriptor, char *into, std::size_t size);

} // namespace sorvani::cli
