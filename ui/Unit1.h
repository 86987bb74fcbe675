// SPDX-License-Identifier: MIT
#pragma once

#include "ui_Unit1.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <stdexcept>

class QAbstractButton;
class QDialog;
class QLabel;

// The arithmetic left the range of a double. Thrown out of BerechnenClick for
// the application object to show, like any other error escaping a handler.
class FloatingPointOverflow : public std::runtime_error {
public:
    FloatingPointOverflow();
};

// The main window: amount, source and target lists with their flags,
// rounding choice, result and the buttons.
class THaldovik : public QWidget {
    Q_OBJECT
public:
    explicit THaldovik(QWidget *parent = nullptr);

    // Set by the first change of selection in each list; never cleared.
    bool SourceChosen = false;
    bool TargetChosen = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ListBox1Click();
    void ListBox2Click();
    void BerechnenClick();
    void ToClipBoardClick();
    void BitBtn2Click();
    void BitBtn3Click();

    void setUpButtons();
    QList<QPushButton *> pushButtons() const;
    void showFlag(QLabel *icon, int row);
    void updateBerechnenEnabled();
    void showModal(QDialog *dialog);
    // The button whose caption underlines the letter of `key`, if any.
    QPushButton *buttonForMnemonic(int key) const;

    Ui::THaldovik ui;
    QList<QPixmap> Flaggen; // by currency row; each decoded when first shown
};

// The main window of the running program, set by its start-up
// (app/ProgramWindows.h); a QPointer, so it clears itself when that window goes.
extern QPointer<THaldovik> Haldovik;
