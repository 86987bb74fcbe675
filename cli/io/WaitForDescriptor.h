// SPDX-License-Identifier: MIT
#pragma once

namespace sorvani::cli {

enum class Direction { Read, Write };

// Waits until a non-blocking descriptor that said EAGAIN can be read or
// written, or reports an error or hang-up, which the next read or write
// then returns.
void WaitForDescriptor(int fileDescriptor, Direction direction);

} // namespace sorvani::cli
