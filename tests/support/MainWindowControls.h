// SPDX-License-Identifier: MIT
#pragma once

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
