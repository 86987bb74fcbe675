// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/windows/DialogSetUp.h"
#include "ui_Unit2.h"

#include <QDialog>
#include <QPointer>

class QShowEvent;

// The about box: program icon, product name, version and copyright line.
// Created once by the program's start-up and shown modally by the main
// window's "&About" button; it is only hidden, never destroyed, in between.
//
// OKButton is both the default and the cancel button: a click on it, Enter
// and Esc end the box with result 1 (QDialog::Accepted); the close box of the
// caption bar ends it with result 2. The first showing centres the box on the
// screen; later showings keep the place where the user left it.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int CloseBoxResult = DialogSetUp::CloseRequestResult;

    explicit TAboutBox(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();
    void showProgramIcon();

    Ui::TAboutBox ui;
    bool m_placed = false;
    qreal m_iconRatio = 0; // the density the icon was made for; 0 before the first showing
};

// The about box of the running program, set by its start-up; a QPointer, so
// it clears itself when that box goes.
extern QPointer<TAboutBox> AboutBox;
