// SPDX-License-Identifier: MIT
#pragma once

// SIGTERM (a session ending), SIGHUP (its terminal closing) and SIGINT
// (Ctrl+C) end the program the way "Schließen" does: every event loop ends,
// a dialog open at the time included, the windows are destroyed and the
// process ends with status 0. Only this clean end hands what the program put
// on the clipboard to the desktop's clipboard manager, so a result copied
// before logging out outlives the program. Call once the application object
// exists; the signal handler itself only writes a byte to a pipe, which the
// event loop reads.
void endCleanlyOnTerminationSignals();
