// SPDX-License-Identifier: MIT
#pragma once

#include "CsvRequest.h"
#include "ExitCodes.h"
#include "OutputBuffer.h"

namespace sorvani::cli {

struct CsvResult {
    ExitCode status = ExitConverted;
    int readError = 0; // errno of a failed read; a failed write is in the OutputBuffer
};

// Reads a CSV file from inputFileDescriptor and writes it to `output` with
// the requested columns converted (see CsvRequest), record by record as it
// comes, so that memory does not grow with the file or its fields. Messages
// about cells and records go to standard error; the file's first record is
// record 1.
//
// Returns ExitConverted when every cell converted, ExitInvalidAmount when one
// did not, ExitDataError for a file that cannot be read as CSV with those
// columns (the output then ends with the last whole record before the fault),
// and ExitInputOutput when reading or writing failed.
CsvResult ConvertCsv(int inputFileDescriptor, OutputBuffer &output, const CsvRequest &request);

} // namespace sorvani::cli
