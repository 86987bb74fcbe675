// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/windows/DialogSetUp.h"
#include "ui_Unit3.h"

#include <QDialog>
#include <QPointer>

// The help dialog: the steps of use in a read-only memo and one OK button.
// Created once by the program's start-up and shown modally by the main
// window's help button; it is only hidden, never destroyed, in between.
//
// Ends with result 1 (QDialog::Accepted) through BitBtn1: a click, Space on
// it, or Enter while the memo does not have the focus. It has no cancel
// button, so Esc does nothing, and no close box; a close request that the
// window system still delivers (Alt+F4) ends it with result 2, as for the
// about box's close box.
class THilfe : public QDialog {
    Q_OBJECT
public:
    // The result of a close request of the window system.
    static constexpr int CloseRequestResult = DialogSetUp::CloseRequestResult;

    explicit THilfe(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::THilfe ui;
};

// The help dialog of the running program, set by its start-up; a QPointer,
// so it clears itself when that dialog goes.
extern QPointer<THilfe> Hilfe;
