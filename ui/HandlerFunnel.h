// SPDX-License-Identifier: MIT
#pragma once

#include "ErrorBox.h"

#include <QObject>

// Every event handler of the program runs through here: whatever it throws
// is caught and shown in the error box, and the program goes on with the
// next event. The error must not unwind through Qt's own code, which is
// built without exception support and would leak and skip its clean-up.
namespace HandlerFunnel {

template <typename Handler>
void run(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ErrorBox::showCurrent();
    }
}

// Runs `receiver`'s `handler` on `signal` of `sender`, through run().
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connect(Sender *sender, Signal signal, Receiver *receiver, void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver, [receiver, handler] { run([&] { (receiver->*handler)(); }); });
}

} // namespace HandlerFunnel
