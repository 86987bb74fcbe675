// SPDX-License-Identifier: MIT
#include "ReadInput.h"

#include "Interruption.h"
#include "WaitForDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace sorvani::cli {

// Makes one successful read into the caller's buffer, trying again after EINTR and waiting while a
// non-blocking descriptor has nothing.
ReadOutcome ReadInput(int fileDescriptor, char *into, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fileDescriptor, into, size);
        const int errorNumber = errno;
        // Comes before the result is looked at: the signal handler puts /dev/null in the input's
        // place, so 0 bytes may not be the real end.
        if (Interruption::requested()) [[unlikely]]
            return {ReadOutcome::Interrupted};
        if (got > 0)
            return {ReadOutcome::Data, std::size_t(got)};
        if (got == 0)
            return {ReadOutcome::End};
        if (errorNumber == EAGAIN || errorNumber == EWOULDBLOCK)
            WaitForDescriptor(fileDescriptor, Direction::Read);
        else if (errorNumber != EINTR)
            return {ReadOutcome::Failed, 0, errorNumber};
    }
}

} // namespace sorvani::cli
