// SPDX-License-Identifier: MIT
#pragma once

#include "CsvRequest.h"
#include "ExitCodes.h"
#include "OutputBuffer.h"

#include <cstddef>
#include <string_view>

namespace sorvani::cli {

// How much of a record the output holds back until the record is whole, so
// that a record that breaks off (an unclosed quote, a wrong number of fields)
// is left out whole. A longer record is written on as it comes.
inline constexpr std::size_t CsvRecordHold = 4 * 1024 * 1024;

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
// columns (the output then ends with the last whole record before the fault,
// if the output holds CsvRecordHold), and ExitInputOutput when reading or
// writing failed. With many bad cells, a last message sums them up.
CsvResult ConvertCsv(int inputFileDescriptor, OutputBuffer &output, const CsvRequest &request);

} // namespace sorvani::cli
