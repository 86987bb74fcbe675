// SPDX-License-Identifier: MIT
#pragma once

#include "Dice.h"
#include "ExpectedWindow.h"
#include "FlagPictures.h"
#include "MainWindowControls.h"
#include "ModalAnswerer.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Drives the main window with random user actions, one step at a time, and
// after every step compares the window with what it must show.
class Monkey {
public:
    Monkey(uint64_t seed, const MainWindowControls &controls);

    // One action and its checks; false, with failure(), when a check failed.
    bool step();
    QString failure() const { return m_failure; }
    // The latest actions, oldest first, for the failure report.
    QStringList recentActions() const { return m_log; }

    // How often each outcome came up, for the summary.
    struct Counts {
        int conversions = 0, results = 0, warnings = 0, overflows = 0, copies = 0, helps = 0, abouts = 0;
    };
    Counts counts() const { return m_counts; }

private:
    // Which button an action ends up pressing.
    enum class Press { None, Berechnen, ToClipBoard, About, Help };

    void act();
    void typeAmount();
    void pasteText();
    void copyAmount();
    void clickRow();
    void clickBelowRows();
    void keysInList();
    void letterInList();
    void toggleRounding();
    void pressEnter();
    void clickButton();
    void accelerator();
    void letterOnButton();
    void spaceOnButton();
    void tabAround();
    void escape();

    // Called right before the key or click that presses `button`: notes the
    // inputs a conversion then reads.
    void expectPress(Press press);
    Press pressOf(QWidget *button) const;
    QWidget *focusSomewhere(bool buttonsOnly);
    CurrencyListBox *anyList();
    void adoptSelection();
    void log(const QString &action);

    Dice m_dice;
    // The dialogs' own chance, so that how a dialog is answered never moves
    // the monkey's next action.
    Dice m_answererDice;
    const MainWindowControls &m_w;
    FlagPictures m_flags;
    ModalAnswerer m_answerer;
    ExpectedWindow m_expected;

    Press m_press = Press::None;
    QString m_pressedAmount;
    int m_pressedSource = 0, m_pressedTarget = 0, m_pressedDecimals = 4;
    QString m_action;
    QStringList m_log;
    QString m_failure;
    Counts m_counts;
    bool m_trace; // every action on stderr, to compare two runs
};
