// SPDX-License-Identifier: MIT
#include "WaitForDescriptor.h"

#include <cerrno>
#include <poll.h>

namespace sorvani::cli {

// Polls the one descriptor without a timeout and starts over after EINTR; any other poll error
// ends the wait just as readiness does.
void WaitForDescriptor(int fileDescriptor, Direction direction)
{
    pollfd watched{fileDescriptor, short(direction == Direction::Read ? POLLIN : POLLOUT), 0};
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace sorvani::cli
