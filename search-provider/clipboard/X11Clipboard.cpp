// SPDX-License-Identifier: MIT
#include "X11Clipboard.h"

#include "TextLines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>

#include <unistd.h>

namespace X11Clipboard {

// Puts the latest text on the X clipboard and runs Qt's event loop, where new lines replace the
// text and a change of owner is reported as "lost". The loop quits once ownership is gone and the
// input has ended, whichever comes last.
Outcome serve(TextLines &texts, char *programName)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return Outcome::Unavailable;
    // Qt aborts when no platform plugin starts, so a display that cannot be
    // reached ends in the "minimal" platform, which has no clipboard.
    qputenv("QT_QPA_PLATFORM", "xcb;minimal");
    // QGuiApplication keeps a reference to argc and uses argv, so both must outlive it.
    int argc = 1;
    char *argv[] = {programName, nullptr};
    QGuiApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return Outcome::Unavailable;

    QClipboard *clipboard = QGuiApplication::clipboard();
    bool owner = true;
    clipboard->setText(QString::fromStdString(texts.latest()), QClipboard::Clipboard);
    const auto finishWhenDone = [&] {
        if (!owner && texts.ended())
            QCoreApplication::quit();
    };
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [&] {
        // The signal also comes for this program's own setText, hence the ownership check; `owner`
        // limits "lost" to one line per loss.
        if (owner && !clipboard->ownsClipboard()) {
            owner = false;
            const ssize_t written = write(STDOUT_FILENO, "lost\n", 5);
            (void)written;
            finishWhenDone();
        }
    });
    if (!texts.ended()) {
        auto *input = new QSocketNotifier(texts.fd(), QSocketNotifier::Read, &application);
        // `input` is captured by value because the pointer goes out of scope before the event loop
        // runs.
        QObject::connect(input, &QSocketNotifier::activated, &application, [&, input] {
            if (texts.readAvailable()) {
                owner = true;
                clipboard->setText(QString::fromStdString(texts.latest()), QClipboard::Clipboard);
            }
            if (texts.ended()) {
                // A descriptor at its end stays readable and would fire the notifier again and
                // again.
                input->setEnabled(false);
                finishWhenDone();
            }
        });
    }
    application.exec();
    return Outcome::Served;
}

} // namespace X11Clipboard
