// SPDX-License-Identifier: MIT
#include "Interruption.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace sorvani::cli {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;
int readFileDescriptor = -1;
int endOfInput = -1; // /dev/null, to put in the input's place

extern "C" void Catch(int signalNumber)
{
    caughtSignal = signalNumber;
    if (endOfInput >= 0)
        ::dup2(endOfInput, readFileDescriptor);
}

} // namespace

void Interruption::catchSignals(int inputFileDescriptor)
{
    readFileDescriptor = inputFileDescriptor;
    endOfInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action = {};
    action.sa_handler = Catch;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // No SA_RESTART: a read that waits returns at once. SA_RESETHAND: the
    // second signal finds the default action again.
    action.sa_flags = SA_RESETHAND;
    for (int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction previous = {};
        ::sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) // ignored by whoever started us: so be it
            ::sigaction(signalNumber, &action, nullptr);
    }
}

bool Interruption::requested() { return caughtSignal != 0; }

void Interruption::endBySignal()
{
    const int signalNumber = caughtSignal;
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber); // not reached: the default action ends the program
}

} // namespace sorvani::cli
