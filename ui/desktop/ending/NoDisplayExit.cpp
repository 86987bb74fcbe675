// SPDX-License-Identifier: MIT
#include "desktop/ending/NoDisplayExit.h"

#include "desktop/ending/EndingFailures.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <utility>

namespace {

// Holds back Qt's messages while a NoDisplayExit object lives and turns a fatal one into the line
// about the display. holdOrExit() queues the others, and the destructor hands them in order to the
// handler that was there before. Queue and previous handler are shared by the whole file, so only
// one such object may live at a time.
struct HeldMessage {
    QtMsgType type;
    const char *category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

void holdOrExit(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        // A thread that cannot start would keep the display from opening.
        EndingFailures::endIfEnding(text);
        // Keeps the category as a bare pointer, so its name must last until the replay; file, line
        // and function are dropped.
        heldMessages.append({type, context.category, text});
        return;
    }
    // Does not return, so the messages held so far are not printed.
    EndingFailures::endWith(QStringLiteral("die grafische Anzeige lässt sich nicht öffnen (%1); einen laufenden "
                                           "X-Server über DISPLAY angeben oder ohne Bildschirm mit sorvani-convert "
                                           "umrechnen, z. B. \"sorvani-convert 100 DEM EUR\".")
                                .arg(EndingFailures::namedDisplay()));
}

} // namespace

bool NoDisplayExit::displayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void NoDisplayExit::reportNoDisplayNamed()
{
    std::fputs("sorvani: keine grafische Anzeige (DISPLAY ist nicht gesetzt); ohne Bildschirm rechnet "
               "sorvani-convert um, z. B. \"sorvani-convert 100 DEM EUR\".\n",
               stderr);
}

NoDisplayExit::NoDisplayExit()
{
    previousHandler = qInstallMessageHandler(holdOrExit);
}

NoDisplayExit::~NoDisplayExit()
{
    // The old handler comes back before the replay, so that a message raised meanwhile goes to it
    // and not into the queue.
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> held = std::exchange(heldMessages, {});
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
}
