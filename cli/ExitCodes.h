// SPDX-License-Identifier: MIT
#pragma once

namespace sorvani::cli {

enum ExitCode : int {
    ExitConverted = 0,
    ExitInvalidAmount = 1, // also: --batch with at least one line not converted
    ExitOverflow = 2,
    ExitUsage = 64,        // EX_USAGE of <sysexits.h>
    ExitInputOutput = 74,  // EX_IOERR: reading stdin or writing stdout failed
};

} // namespace sorvani::cli
