// SPDX-License-Identifier: MIT
#pragma once

class QAbstractButton;
class QPushButton;
class QWidget;
class TAboutBox;
class THilfe;

// The button that has the focus when a dialog opens, and ends it: OK of the
// about box and of the help dialog, found by name as a user finds it by sight.
// Null where the dialog lacks it.
QPushButton *okButton(const TAboutBox *dialog);
QPushButton *okButton(const THilfe *dialog);

// The same for any dialog the program opens, a message box's only button
// included; null for any other widget.
QAbstractButton *okButton(QWidget *dialog);
