// SPDX-License-Identifier: MIT
#pragma once

namespace sorvani::cli {

enum ExitCode : int {
    ExitConverted = 0,
    ExitInvalidAmount = 1, // also: --batch or --csv with at least one line or cell not converted
    ExitOverflow = 2,
    ExitUsage = 64,        // EX_USAGE of <sysexits.h>
    ExitDataError = 65,    // EX_DATAERR: a CSV file that cannot be read as one
    ExitNoInput = 66,      // EX_NOINPUT: the file to read cannot be opened
    ExitInputOutput = 74,  // EX_IOERR: reading stdin or writing stdout failed
};

} // namespace sorvani::cli
