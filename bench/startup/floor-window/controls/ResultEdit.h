// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// The main window's form names this field ResultEdit; the floor window gives it a
// plain line edit, without the program's own input handling.
class ResultEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};
