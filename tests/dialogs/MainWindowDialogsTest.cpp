// SPDX-License-Identifier: MIT
#include "Currencies.h"
#include "controls/CurrencyListBox.h"
#include "MainWindowCase.h"
#include "ErrorBox.h"
#include "ModalDialogs.h"
#include "ProgramWindows.h"
#include "SorvaniApplication.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UserInput.h"
#include "WidgetTestMain.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The dialogs as the main window opens them: the warning for a bad amount,
// the error box, help and about; each blocks the window and gives the focus
// back when it closes.

namespace {

using sorvani::DEM, sorvani::EUR, sorvani::ITL;

} // namespace

// The window, its controls in w and convert() come from MainWindowCase. A modal box holds up the
// click or key that opens it, so each test here sets up its checks first and triggers the box
// afterwards.
class MainWindowDialogsTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void invalidAmountWarnsAndClears_data();
    void invalidAmountWarnsAndClears();
    void overflowShowsErrorBoxAndChangesNothing();
    void dialogsBlockTheWindowAndGiveFocusBack_data();
    void dialogsBlockTheWindowAndGiveFocusBack();
    void errorBoxEndsWithFullStop_data();
    void errorBoxEndsWithFullStop();
};

// The text picks the branch in the test's second lambda; "close" is the one left for the final
// else.
void MainWindowDialogsTest::invalidAmountWarnsAndClears_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("click on OK") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void MainWindowDialogsTest::invalidAmountWarnsAndClears()
{
    QFETCH(QString, closedBy);
    // A good conversion comes first, so that there is a result to be cleared and an enabled copy
    // button to be disabled.
    convert("100", DEM, EUR);
    QVERIFY(w->ToClipBoard->isEnabled());

    // Expected to be refused because it has both a point and a comma; an amount with one separator
    // is accepted.
    w->eBetrag->setText("1.000,50");
    bool shown = false;
    // Has to be set up before the click below, which does not return until the box is closed. The
    // first function checks the open box, the second closes it in the way the row asks for.
    onNextMessageBox(
        [&](QMessageBox *box) {
            // Set before the checks, so that a failed check is not also reported as a box that
            // never appeared.
            shown = true;
            QVERIFY2(!w->eErgebnis->text().isEmpty(), "cleared only after the warning is closed");
            QCOMPARE(box->windowTitle(), QStringLiteral("Warnung"));
            QCOMPARE(box->text(), QStringLiteral("Der eingegebene Betrag ist fehlerhaft!"));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("OK"));
            QCOMPARE(QApplication::focusWidget(), box->buttons().constFirst());
            QCOMPARE(box->parentWidget(), window.get());
            // A modal box blocks its parent without necessarily disabling it, so either sign of
            // blocking is accepted.
            QVERIFY(!window->isEnabled() || QApplication::activeModalWidget() == box);
            // The box is centred on the screen, not on the window. QRect::center() rounds to whole
            // pixels, hence the tolerance of 1 in each direction.
            const QRect screen = window->screen()->geometry();
            QVERIFY(qAbs(box->frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(box->frameGeometry().center().y() - screen.center().y()) <= 1);
        },
        [&](QMessageBox *box) {
            if (closedBy == "click")
                QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
            else if (closedBy == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (closedBy == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
    // Seen together with the check in the open box, this fixes the order: the result stays
    // readable while the warning is up and goes when it is closed.
    QVERIFY(w->eErgebnis->text().isEmpty());
    QVERIFY(!w->ToClipBoard->isEnabled());
}

// An overflow is handled unlike a bad amount: the old result and the copy button stay as they
// were.
void MainWindowDialogsTest::overflowShowsErrorBoxAndChangesNothing()
{
    convert("100", DEM, EUR);
    // A valid number that fits a double, but 1E305 times 1936.27 lire is about 1.9E308, beyond the
    // largest double of about 1.8E308.
    w->eBetrag->setText("1E305");
    clickListRow(w->ListBox1, EUR);
    clickListRow(w->ListBox2, ITL);
    bool shown = false;
    onNextMessageBox(
        [&](QMessageBox *box) {
            shown = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("Sorvani 1.2"));
            QCOMPARE(box->text(), QStringLiteral("Gleitkommaüberlauf."));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->buttons().size(), 1);
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    QVERIFY(shown);
    // Still the result of converting 100 marks, although amount and both lists have changed since.
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QVERIFY(w->ToClipBoard->isEnabled());

    // The program goes on: the button still works.
    w->eBetrag->setText("1");
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("1936.27 ITL"));
}

// Each row gives the letter pressed with Alt and the title that tells which dialog opened. The key
// is stored as an int to match the column's type.
void MainWindowDialogsTest::dialogsBlockTheWindowAndGiveFocusBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("help") << int(Qt::Key_H) << "Sorvani Hilfe";
    QTest::newRow("about") << int(Qt::Key_A) << "Info";
}

void MainWindowDialogsTest::dialogsBlockTheWindowAndGiveFocusBack()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    CreateProgramWindows(*window);
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();

    bool shown = false;
    // Queued before the key press, because the press stays inside the dialog's exec() until the
    // dialog ends. The timer fires in that inner event loop, and the captured locals are still
    // alive then.
    QTimer::singleShot(0, qApp, [&] {
        QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->parentWidget(), window.get());
        // Input from the window system to the main window is refused.
        press(*window, Qt::Key_5);
        // If the window were not blocked, 5 would change the amount, Alt+Z and the first click
        // would fill the clipboard, and the click on BitBtn1 would close the window. The three
        // checks below look for just these effects.
        press(*window, Qt::Key_Z, Qt::AltModifier);
        clickAt(*window, w->ToClipBoard->geometry().center());
        clickAt(*window, w->BitBtn1->geometry().center());
        QCOMPARE(w->eBetrag->text(), QStringLiteral("100"));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(window->isVisible());
        QTest::keyClick(dialog, Qt::Key_Return);
        endIfOpen(dialog, 0);
    });
    QTest::keyClick(w->eBetrag, Qt::Key(key), Qt::AltModifier);
    QVERIFY(shown);
    QVERIFY(!Hilfe->isVisible() && !AboutBox->isVisible());
    // The window system may hand activation back a little later, so this waits for it; the focus
    // widget is meaningful only in the active window.
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
}

// The rows fix a rule on the last character: a full stop is added when that character sorts after
// '.' (code 46). '5' is 53 and 'w' or 'f' lie higher, so they get one; '!' is 33 and ')' is 41, so
// they do not, and '.' itself is not doubled.
void MainWindowDialogsTest::errorBoxEndsWithFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("overflow gets its full stop") << "Gleitkommaüberlauf" << "Gleitkommaüberlauf.";
    QTest::newRow("digit sorts after the point") << "Fehler 5" << "Fehler 5.";
    QTest::newRow("full stop not doubled") << "Fehler." << "Fehler.";
    QTest::newRow("exclamation mark sorts before") << "Fehler!" << "Fehler!";
    QTest::newRow("closing parenthesis sorts before") << "Fehler (intern)" << "Fehler (intern)";
    QTest::newRow("empty stays empty") << "" << "";
}

// Calls the text function directly, so no box has to be opened.
void MainWindowDialogsTest::errorBoxEndsWithFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBox::text(message), shown);
}

SORVANI_WIDGET_TEST(MainWindowDialogsTest)

#include "MainWindowDialogsTest.moc"
