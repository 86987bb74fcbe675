#pragma once

#include <functional>

class QDialog;

// Returned by runModal() when the dialog was still showing after the action.
inline constexpr int StillOpen = -1;

// Shows `dialog` with exec(), as the main window does, and once it is the
// active window runs `whileOpen` (keys, clicks, checks). Returns exec()'s
// result, or StillOpen if the dialog had not ended when `whileOpen` returned;
// it is then ended, so a test never hangs on a dialog that stays open.
int runModal(QDialog &dialog, const std::function<void()> &whileOpen);
