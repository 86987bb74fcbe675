// SPDX-License-Identifier: MIT
#include "MainWindowCase.h"

#include "look/WindowLook.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// Gives each test function a new window and control set, then destroys both. Tests act on the
// window through `w`, which must not be used once the window is gone.
void MainWindowCase::init()
{
    QVERIFY(showMainWindow(window, w));
    QGuiApplication::clipboard()->clear();
}

void MainWindowCase::cleanup()
{
    // The controls only point into the window, so they are dropped before it.
    w.reset();
    window.reset();
    QApplication::setFont(WindowLook::windowFont());
}

void MainWindowCase::convert(const QString &amount, int source, int target, bool round)
{
    convertThroughWindow(*w, amount, source, target, round);
}
