// SPDX-License-Identifier: MIT
#pragma once

class QDialog;
class QPushButton;

// What the help dialog and the about box share, set up by each right after
// its setupUi: the dialog is fixed at its designed size, with the window font
// and the button face colour; every showing starts on `okButton`, wherever
// the focus was when the dialog was last closed; Esc does what `escape` says;
// a close request of the window system (a close box, Alt+F4) ends the
// shown dialog with CloseRequestResult; and the caption shows no icon, and
// the window manager offers moving, and closing where the dialog's flags ask
// for a close box, where the platform lets the program say so; once the
// dialog has closed, Qt's active window is the one that has the X input focus
// (FocusAfterModal.h).
namespace DialogSetUp {

inline constexpr int CloseRequestResult = 2;

enum class Escape {
    PressesOk,   // the OK button is the cancel button too
    DoesNothing, // the dialog has no cancel button
};

void apply(QDialog *dialog, QPushButton *okButton, Escape escape);

} // namespace DialogSetUp
