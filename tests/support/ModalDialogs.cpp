// SPDX-License-Identifier: MIT
#include "ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Runs test code inside the event loop of a modal dialog. Since exec() returns only when the
// dialog ends, both entry points queue a zero timer beforehand; it fires inside that loop, waits
// for the dialog, runs the caller's code and ends with endIfOpen(). onNextMessageBox() must
// therefore be called before the action that opens the box.
int runModal(QDialog &dialog, const std::function<void()> &whileOpen)
{
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowActive(&dialog))
            whileOpen();
        else
            QTest::qFail("The dialog did not become the active window", __FILE__, __LINE__);
        stillOpen = endIfOpen(&dialog, StillOpen);
    });
    const int result = dialog.exec();
    return stillOpen ? StillOpen : result;
}

void onNextMessageBox(std::function<void(QMessageBox *)> check, std::function<void(QMessageBox *)> close)
{
    // The callbacks are captured by value, as this function returns before the timer fires.
    QTimer::singleShot(0, qApp, [check, close] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY2(box, "no message box opened");
        const bool ready = waitForFocus(box);
        if (ready) {
            check(box);
            close(box);
        }
        // The box is ended before the verdicts, because a failing QVERIFY2 returns at once and
        // would leave it open.
        const bool stillOpen = endIfOpen(box, 0);
        QVERIFY2(ready, "the message box never got the focus");
        QVERIFY2(!stillOpen, "the message box did not close");
    });
}

bool isInside(const QWidget *widget, const QWidget *dialog) { return widget && widget->window() == dialog; }

bool waitForFocus(QWidget *dialog)
{
    return QTest::qWaitFor([dialog] { return dialog->isActiveWindow() && isInside(QApplication::focusWidget(), dialog); },
                           2000);
}

bool endIfOpen(QDialog *dialog, int result)
{
    if (!dialog->isVisible())
        return false;
    dialog->done(result);
    return true;
}
