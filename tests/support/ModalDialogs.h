// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

// Returned by runModal() when the dialog was still showing after the action.
inline constexpr int StillOpen = -1;

// Shows `dialog` with exec(), as the main window does, and once it is the
// active window runs `whileOpen` (keys, clicks, checks). Returns exec()'s
// result, or StillOpen if the dialog had not ended when `whileOpen` returned;
// it is then ended, so a test never hangs on a dialog that stays open.
int runModal(QDialog &dialog, const std::function<void()> &whileOpen);

// Checks the message box that the next call opens, once it has the focus,
// then closes it with `close`. Whatever the checks find, the box is closed in
// the end, so a failing check cannot leave the test waiting.
void onNextMessageBox(std::function<void(QMessageBox *)> check, std::function<void(QMessageBox *)> close);

// True if `widget` lies in the window `dialog`.
bool isInside(const QWidget *widget, const QWidget *dialog);

// Waits up to two seconds for `dialog` to become the active window with the
// focus inside it, as a user sees it ready for keys; false if it never does.
bool waitForFocus(QWidget *dialog);

// Ends `dialog` with `result` if it is still showing, so that nothing waits
// on it; true if it had to.
bool endIfOpen(QDialog *dialog, int result);
