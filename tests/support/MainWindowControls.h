// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QString;

class CurrencyListBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class THaldovik;

// The main window's controls, found by name as a user finds them by sight.
struct MainWindowControls {
    explicit MainWindowControls(THaldovik *window);

    THaldovik *window;
    QLineEdit *eBetrag;
    QLineEdit *eErgebnis;
    CurrencyListBox *ListBox1;
    CurrencyListBox *ListBox2;
    QPushButton *Berechnen;
    QPushButton *ToClipBoard;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QCheckBox *RundenCheck;
    QLabel *Icon1;
    QLabel *Icon2;
};

// A new main window, shown and active, and its controls: where each window
// test starts. False when the window never became active.
bool showMainWindow(std::unique_ptr<THaldovik> &window, std::unique_ptr<MainWindowControls> &controls);

// The amount, the source and target rows clicked, the rounding box set and
// "&Berechnen" clicked, as a user converts.
void convertThroughWindow(const MainWindowControls &w, const QString &amount, int source, int target,
                          bool round = false);
