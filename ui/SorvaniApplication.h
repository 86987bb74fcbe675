// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>

class THaldovik;

// The application object: German texts for Qt's own widgets, the look the
// windows are designed for, and the error box for anything a handler throws.
class SorvaniApplication : public QApplication {
public:
    SorvaniApplication(int &argc, char **argv);

    // The version the windows show, "1.2", from Version.h.
    static QString shownVersion();
    // "Sorvani 1.2": the error box's caption and the end of the main window's.
    static QString title();

    // Runs one of the program's event handlers. Whatever it throws is caught
    // here and shown in the error box, and the program goes on with the next
    // event. The error must not unwind through Qt's own code, which is built
    // without exception support and would leak and skip its clean-up, so
    // every handler is connected through this.
    template <typename Handler>
    static void runHandler(Handler &&handler) noexcept
    {
        try {
            handler();
        } catch (...) {
            showCurrentError();
        }
    }

    // The last resort for an error that escapes an event function directly.
    bool notify(QObject *receiver, QEvent *event) override;

    // The error box: stop icon, one OK, the title as caption.
    static void showError(const QString &message);
    // The error box for the exception being handled.
    static void showCurrentError() noexcept;
    // A message gets a full stop unless it is empty or already ends in a
    // character that sorts at or before '.' (such as '.' or '!').
    static QString errorText(const QString &message);

protected:
    // Keeps the window font as the application font: the windows are laid
    // out in fixed pixels for it. A platform theme or desktop that replaces
    // the application font after start-up (qt6ct does so a moment after the
    // first event) is overruled at once, before anything is drawn.
    bool event(QEvent *event) override;
};

// Start-up, once the application object exists, in this order: `mainWindow`
// becomes Haldovik, then the dialogs it owns are created, the help dialog
// Hilfe before the about box AboutBox; they go with it. The caller shows the
// main window and runs the event loop.
void CreateProgramWindows(THaldovik &mainWindow);
