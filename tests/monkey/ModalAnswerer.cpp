// SPDX-License-Identifier: MIT
#include "ModalAnswerer.h"

#include "controls/CurrencyListBox.h"
#include "Currencies.h"
#include "DialogButtons.h"
#include "ModalDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// A timer polls for an active modal dialog whenever events are processed, so a dialog is met while
// the action that opened it is still running. The dialog is classified, checked, sometimes
// shielded against input to the window behind it, and closed, each stage reporting through the
// same single problem text. What was seen, what was wrong and how it was closed gather between
// arm() and disarm(). The next arm() clears them, so the caller must read them before that.
QString DialogName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::AmountWarning: return QStringLiteral("warning");
    case DialogKind::ErrorBox: return QStringLiteral("error box");
    case DialogKind::Help: return QStringLiteral("help");
    case DialogKind::About: return QStringLiteral("about box");
    default: return QStringLiteral("unknown dialog");
    }
}

namespace {

DialogKind kindOf(QWidget *dialog)
{
    if (qobject_cast<THilfe *>(dialog))
        return DialogKind::Help;
    if (qobject_cast<TAboutBox *>(dialog))
        return DialogKind::About;
    if (dialog->objectName() == QLatin1String("AmountWarning"))
        return DialogKind::AmountWarning;
    if (dialog->objectName() == QLatin1String("ErrorBox"))
        return DialogKind::ErrorBox;
    return DialogKind::Other;
}

} // namespace

ModalAnswerer::ModalAnswerer(Dice &dice, const MainWindowControls &controls) : m_dice(dice), m_controls(controls)
{
    // With an interval of zero the timer fires each time the event queue has been worked off, a
    // dialog's own event loop included.
    m_poll.setInterval(0);
    connect(&m_poll, &QTimer::timeout, this, &ModalAnswerer::answer);
}

void ModalAnswerer::arm()
{
    m_seen.clear();
    m_problem.clear();
    m_howClosed.clear();
    m_poll.start();
}

std::vector<DialogKind> ModalAnswerer::disarm()
{
    m_poll.stop();
    return m_seen;
}

// Keeps the first problem since arm() and drops later ones, which may only follow from it.
void ModalAnswerer::report(const QString &problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

void ModalAnswerer::answer()
{
    QWidget *dialog = QApplication::activeModalWidget();
    // The steps below may process events and so fire the timer again. Without m_busy the same
    // dialog would be entered in m_seen twice, and the monkey compares that list exactly.
    if (m_busy || !dialog || !dialog->isVisible())
        return;
    m_busy = true;
    const DialogKind kind = kindOf(dialog);
    m_seen.push_back(kind);
    const bool ready = waitForFocus(dialog);
    if (!ready)
        report(DialogName(kind) + " never got the focus");
    else
        checkLooks(dialog, kind);
    // The chance is drawn only for a dialog that got the focus, as && stops before it otherwise.
    if (ready && m_dice.chance(30))
        tryTheWindowBehind();
    if (ready)
        close(dialog, kind);
    // Also reached when close() was skipped for want of focus. The report made here is then
    // dropped, because the missing focus was reported first.
    if (endIfOpen(static_cast<QDialog *>(dialog), 0))
        report(DialogName(kind) + " stayed open after " + m_howClosed);
    m_busy = false;
}

void ModalAnswerer::checkLooks(QWidget *dialog, DialogKind kind)
{
    const QString caption = dialog->windowTitle();
    const auto *box = qobject_cast<QMessageBox *>(dialog);
    switch (kind) {
    case DialogKind::AmountWarning:
        if (caption != QLatin1String("Warnung") || !box || box->text() != QStringLiteral("Der eingegebene Betrag ist fehlerhaft!"))
            report("warning reads '" + caption + "': '" + (box ? box->text() : QString()) + "'");
        break;
    case DialogKind::ErrorBox:
        if (caption != QLatin1String("Sorvani 1.2") || !box || box->text() != QStringLiteral("Gleitkommaüberlauf."))
            report("error box reads '" + caption + "': '" + (box ? box->text() : QString()) + "'");
        break;
    case DialogKind::Help:
        if (caption != QLatin1String("Sorvani Hilfe"))
            report("help dialog titled '" + caption + "'");
        break;
    case DialogKind::About:
        if (caption != QLatin1String("Info"))
            report("about box titled '" + caption + "'");
        break;
    case DialogKind::Other:
        report("an unexpected dialog '" + caption + "' (" + dialog->metaObject()->className() + ")");
        // Returns instead of leaving the switch, so an unexpected dialog is not also held to the
        // focus rule below.
        return;
    }
    if (QWidget *focus = QApplication::focusWidget(); focus != okButton(dialog))
        report(DialogName(kind) + " opened with the focus on '" + (focus ? focus->objectName() : QString())
               + "' instead of its OK button");
}

void ModalAnswerer::tryTheWindowBehind()
{
    // Through the window system, as real input arrives; the dialog must hold it off.
    CurrencyListBox *list = m_controls.ListBox1;
    // Picks a row other than the selected one, so that a click getting through shows as a changed
    // selection. With 13 rows and row 12 selected, the sum runs from 13 to 24 and the remainder
    // from 0 to 11.
    const int row = (list->selectedRow() + 1 + m_dice.below(sorvani::CurrencyCount - 1)) % sorvani::CurrencyCount;
    const int selectedBefore = list->selectedRow();
    const QString amountBefore = m_controls.eBetrag->text();
    clickAt(*m_controls.window, list->viewport()->mapTo(m_controls.window, rowCentre(list, row)));
    press(*m_controls.window, Qt::Key_7);
    if (list->selectedRow() != selectedBefore)
        report("the main window took a click while a dialog was open");
    if (m_controls.eBetrag->text() != amountBefore)
        report("the main window took a key while a dialog was open");
}

void ModalAnswerer::close(QWidget *dialog, DialogKind kind)
{
    QWidget *focus = QApplication::focusWidget();
    auto pressKey = [&](Qt::Key key, const QString &name) {
        QTest::keyClick(isInside(focus, dialog) ? focus : dialog, key);
        m_howClosed = name;
    };
    // Esc must leave the help dialog open, so control goes on to an ordinary way of closing, which
    // overwrites m_howClosed.
    if (kind == DialogKind::Help && m_dice.chance(25)) {
        pressKey(Qt::Key_Escape, QStringLiteral("Esc"));
        if (!dialog->isVisible())
            report(QStringLiteral("Esc closed the help dialog, which has no cancel button"));
    }
    // A dialog that Esc has closed after all gets no further input.
    if (!dialog->isVisible())
        return;
    switch (m_dice.below(4)) {
    case 0:
        if (QAbstractButton *ok = okButton(dialog)) {
            QTest::mouseClick(ok, Qt::LeftButton);
            m_howClosed = QStringLiteral("a click on OK");
            break;
        }
        // Without an OK button there is nothing to click, so Enter is tried instead.
        [[fallthrough]];
    case 1:
        pressKey(m_dice.chance(50) ? Qt::Key_Return : Qt::Key_Enter, QStringLiteral("Enter"));
        break;
    case 2:
        if (kind == DialogKind::Help)
            pressKey(Qt::Key_Space, QStringLiteral("Space on OK")); // Esc does nothing there
        else
            pressKey(Qt::Key_Escape, QStringLiteral("Esc"));
        break;
    default:
        dialog->close();
        m_howClosed = QStringLiteral("the close box");
        break;
    }
}
