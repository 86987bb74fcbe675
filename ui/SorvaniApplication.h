// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// The application object: German texts for Qt's own widgets, the look the
// windows are designed for, and the error box (ErrorBox.h) for anything that
// escapes an event handler.
class SorvaniApplication : public QApplication {
public:
    SorvaniApplication(int &argc, char **argv);

    // The last resort for an error that escapes an event function directly;
    // the program's own handlers run through HandlerFunnel.h.
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Keeps the window font as the application font: the windows are laid
    // out in fixed pixels for it. A platform theme or desktop that replaces
    // the application font after start-up (qt6ct does so a moment after the
    // first event) is overruled at once, before anything is drawn.
    bool event(QEvent *event) override;
};
