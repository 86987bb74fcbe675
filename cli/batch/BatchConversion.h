// SPDX-License-Identifier: MIT
#pragma once

#include "ExitCodes.h"
#include "OutputBuffer.h"
#include "ResultForm.h"

namespace sorvani::cli {

struct BatchResult {
    ExitCode status = ExitConverted;
    int readError = 0; // errno of a failed read; a failed write is in the OutputBuffer
};

// Reads lines AMOUNT<TAB>FROM<TAB>TO<TAB>DECIMALS from inputFileDescriptor
// until its end and writes exactly one line for each: the result text in the
// given form, or
//   ERROR<TAB>invalid-amount<TAB>Der eingegebene Betrag ist fehlerhaft!
//   ERROR<TAB>overflow<TAB>Gleitkommaüberlauf.
//   ERROR<TAB>bad-line<TAB>reason   (not four fields, unknown code, decimals not 2 or 4)
// A failed line does not stop the batch.
//
// Everything converted is written before any read that may wait, so a
// program that feeds lines and waits for their answers always gets them.
// Non-blocking descriptors are waited for. The first failed read or write
// ends the batch with ExitInputOutput.
//
// Returns ExitConverted when every line converted, ExitInvalidAmount when one did not.
BatchResult ConvertBatch(int inputFileDescriptor, OutputBuffer &output, ResultForm form);

} // namespace sorvani::cli
