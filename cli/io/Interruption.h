// SPDX-License-Identifier: MIT
#pragma once

namespace sorvani::cli {

// SIGINT and SIGTERM end a run that reads its input only after the last whole
// line: the signal stops the reading, the answers to the lines read are
// written, and the program then ends by that same signal, as the shell
// expects. A second signal ends it at once.
class Interruption {
public:
    // Catches both signals, unless the caller ignores them. The handler makes
    // a read from `inputFileDescriptor` that has not started yet find the end
    // of the input, so no signal is missed in the moment before a read.
    static void catchSignals(int inputFileDescriptor);
    static bool requested();
    // Precondition: requested().
    [[noreturn]] static void endBySignal();
};

} // namespace sorvani::cli
