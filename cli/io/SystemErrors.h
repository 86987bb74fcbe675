// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sorvani::cli {

// The reason for a failed system call, in German like every other message:
// the errors that opening, reading and writing files meet have a sentence
// of their own; any other is named with its number and the C library's text,
// so that nothing is hidden.
//   ENOENT -> "Datei oder Verzeichnis nicht gefunden"
//   ENOSPC -> "Kein Platz mehr auf dem Gerät"
std::string SystemErrorText(int errorNumber);

} // namespace sorvani::cli
