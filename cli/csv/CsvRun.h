// SPDX-License-Identifier: MIT
#pragma once

#include "CsvRequest.h"
#include "ExitCodes.h"

namespace sorvani::cli {

// A whole --csv run: opens FILE (or reads standard input), converts it to
// standard output or to -o FILE, and ends with the exit status.
//
// -o FILE is written to a temporary file beside FILE that replaces it only
// when the run got to the end of the input: with exit 0, or 1 for bad cells.
// On any other end, a signal included, FILE stays as it was, and a message
// says so. FILE may be the input itself.
ExitCode RunCsv(const CsvRequest &request);

} // namespace sorvani::cli
