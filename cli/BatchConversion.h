#pragma once

#include "ExitCodes.h"
#include "OutputBuffer.h"

namespace sorvani::cli {

// Reads lines AMOUNT<TAB>FROM<TAB>TO<TAB>DECIMALS from inputFileDescriptor
// until its end and writes exactly one line for each: the result text, or
//   ERROR<TAB>invalid-amount<TAB>Der eingegebene Betrag ist fehlerhaft!
//   ERROR<TAB>overflow<TAB>Gleitkommaüberlauf.
//   ERROR<TAB>bad-line<TAB>reason   (not four fields, unknown code, decimals not 2 or 4)
// A failed line does not stop the batch. Returns ExitConverted when every line
// converted, ExitInvalidAmount when one did not, ExitInputOutput when reading failed.
ExitCode ConvertBatch(int inputFileDescriptor, OutputBuffer &output);

} // namespace sorvani::cli
