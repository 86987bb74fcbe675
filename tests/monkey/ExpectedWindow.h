// SPDX-License-Identifier: MIT
#pragma once

#include "FlagPictures.h"

#include <QString>

struct MainWindowControls;

// What the main window must show, kept up to date by the monkey from its own
// actions and from ConvertAmount, never read back from the window.
struct ExpectedWindow {
    static constexpr int NoRow = FlagPictures::NoRow;

    int sourceRow = NoRow; // the row the user last selected in ListBox1
    int targetRow = NoRow;
    bool rounding = false;
    QString amount;    // eBetrag
    QString result;    // eErgebnis
    QString clipboard; // what was last put on the clipboard

    // The first way in which the window differs from this expectation or
    // breaks a rule that always holds, or an empty text.
    QString differences(const MainWindowControls &window, const FlagPictures &flags) const;
};
