// SPDX-License-Identifier: MIT
#pragma once

#include "Dice.h"
#include "MainWindowControls.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

enum class DialogKind { AmountWarning, ErrorBox, Help, About, Other };
QString DialogName(DialogKind kind);

// Answers every modal dialog that an action opens, as a user would: checks
// its caption, text and focus, tries to type and click into the main window
// behind it (which must ignore that), then closes it by one of the ways it
// offers (OK, Enter, Esc, Space, the close box). Esc on the help dialog must
// do nothing; the dialog is then closed with Enter.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer(Dice &dice, const MainWindowControls &controls);

    // Watches for modal dialogs from now on.
    void arm();
    // Stops watching; the dialogs answered since arm(), in order.
    std::vector<DialogKind> disarm();
    // What was wrong with a dialog or with the window behind it, or empty.
    QString problem() const { return m_problem; }
    // The ways the dialogs were closed, for the action log.
    QString howClosed() const { return m_howClosed; }

private:
    void answer();
    void checkLooks(QWidget *dialog, DialogKind kind);
    void tryTheWindowBehind();
    void close(QWidget *dialog, DialogKind kind);
    void report(const QString &problem);

    Dice &m_dice;
    const MainWindowControls &m_controls;
    QTimer m_poll;
    bool m_busy = false;
    std::vector<DialogKind> m_seen;
    QString m_problem;
    QString m_howClosed;
};
