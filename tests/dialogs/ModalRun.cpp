/*
 * Runs a modal dialog with a test's action inside it: a zero timer, started before exec() blocks,
 * fires in the dialog's event loop and afterwards ends a dialog left open.
 */
#include "ModalRun.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

int runModal(QDialog &dialog, const std::function<void()> &whileOpen)
{
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowActive(&dialog))
            whileOpen();
        else
            QTest::qFail("The dialog did not become the active window", __FILE__, __LINE__);
        if (dialog.isVisible()) {
            stillOpen = true;
            dialog.done(StillOpen);
        }
    });
    const int result = dialog.exec();
    // The flag overrides exec()'s result whenever the timer had to end the dialog.
    return stillOpen ? StillOpen : result;
}
