// SPDX-License-Identifier: MIT
#pragma once

#include "MainWindowControls.h"
#include "Unit1.h"

#include <QObject>

#include <memory>

// Where each test function of a main-window test starts: a new main window,
// shown and active, its controls in `w`, and an empty clipboard. Afterwards
// the window is gone and the application font is the window's again, should
// the test have changed it. A QTest class derives from this one.
class MainWindowCase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

protected:
    // The amount, the rows and the rounding entered as a user does, and
    // "&Berechnen" clicked.
    void convert(const QString &amount, int source, int target, bool round = false);

    std::unique_ptr<THaldovik> window;
    std::unique_ptr<MainWindowControls> w;
};
