// SPDX-License-Identifier: MIT
#include "ConvertAmount.h"
#include "Currencies.h"
#include "controls/CurrencyListBox.h"
#include "FlagPictures.h"
#include "MainWindowCase.h"
#include "UserInput.h"
#include "WidgetTestMain.h"
#include "look/WindowLook.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

// The main window as the user meets it: its state at the start, its frame,
// the lists, converting and copying, the keyboard, and its hints.

namespace {

using sorvani::ATS, sorvani::DEM, sorvani::EUR, sorvani::GRD, sorvani::ITL;

// Drives the real main window with simulated clicks and keys and compares what it then shows:
// texts, enabled states, focus, flag pictures and the clipboard. Every test function starts from
// the unused window that MainWindowCase provides. convert() takes it to the state where both lists
// have been used and a result is shown, which many of the tests need first.
QImage picture(const QLabel *icon) { return icon->pixmap().toImage(); }

} // namespace

// A slot ending in _data supplies the rows for the slot it is named after, which then runs once
// per row.
class MainWindowTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void startsEmptyAndDisabled();
    void windowFrameAndPlace();
    void berechnenNeedsBothLists();
    void programmaticSelectionRunsNoHandler();
    void convertsThroughTheWindow_data();
    void convertsThroughTheWindow();
    void changingInputsKeepsTheResult();
    void clipboardGetsTheResultText();
    void enterInAmountConvertsOnlyOnceBothListsUsed();
    void enterPressesTheFocusedButton();
    void escapeDoesNothing();
    void acceleratorsPressAtOnce();
    void plainLetterWorksOnButtonsOnly();
    void tabOrderWrapsAndSkipsDisabled();
    void keyboardEntrySelectsTextClickDoesNot();
    void hints_data();
    void hints();
    void arrowKeysMoveTheFlag();
};

// Nothing is clicked or typed here, so the checks see the state that building and showing the
// window leaves.
void MainWindowTest::startsEmptyAndDisabled()
{
    QVERIFY(!window->SourceChosen);
    QVERIFY(!window->TargetChosen);
    QCOMPARE(w->ListBox1->count(), sorvani::CurrencyCount);
    QCOMPARE(w->ListBox2->count(), sorvani::CurrencyCount);
    QCOMPARE(w->ListBox1->item(ATS)->text(), QStringLiteral("ATS (Östereichische Schilling)"));
    QCOMPARE(w->ListBox2->item(sorvani::PTE)->text(), QStringLiteral("PTE (Portugiesische Escudos)"));
    QVERIFY(w->ListBox1->selectedItems().isEmpty());
    QVERIFY(w->ListBox2->selectedItems().isEmpty());
    QVERIFY(w->eBetrag->text().isEmpty());
    // QCOMPARE wants both sides of one type, hence the cast.
    QCOMPARE(w->eBetrag->maxLength(), int(sorvani::MaxAmountLength));
    QVERIFY(w->eErgebnis->text().isEmpty());
    QVERIFY(w->eErgebnis->isReadOnly());
    QVERIFY(!w->RundenCheck->isChecked());
    QVERIFY(!w->Berechnen->isEnabled());
    QVERIFY(!w->ToClipBoard->isEnabled());
    // Berechnen is the default button even while disabled; Enter has no effect until it is
    // enabled.
    QVERIFY(w->Berechnen->isDefault());
    const QColor menu = WindowLook::menuColour();
    for (const QLabel *icon : {w->Icon1, w->Icon2}) {
        const QImage image = picture(icon);
        // The picture is measured in device pixels: at a ratio of 1.5, 32 logical pixels become
        // 48.
        QCOMPARE(image.size(), QSize(FlagSize, FlagSize) * window->devicePixelRatio());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), menu);
    }
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
}

void MainWindowTest::windowFrameAndPlace()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Haldovik Sorvani 1.2"));
    QCOMPARE(window->size(), QSize(345, 348));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // pos() includes the window frame, while size() above leaves it out.
    QCOMPARE(window->pos(), QPoint(371, 179));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->palette().color(QPalette::Window), WindowLook::menuColour());
    QCOMPARE(w->eErgebnis->palette().color(QPalette::Base), WindowLook::menuColour());
}

void MainWindowTest::berechnenNeedsBothLists()
{
    clickListRow(w->ListBox1, DEM);
    QVERIFY(window->SourceChosen);
    QVERIFY(!w->Berechnen->isEnabled());
    // Only the source square has a flag so far, so the two pictures must differ.
    QVERIFY(picture(w->Icon1) != picture(w->Icon2));

    clickListRow(w->ListBox2, EUR);
    QVERIFY(window->TargetChosen);
    QVERIFY(w->Berechnen->isEnabled());

    // Picking another row later must not take the button back to disabled.
    clickListRow(w->ListBox1, ATS);
    QVERIFY2(w->Berechnen->isEnabled(), "stays enabled for good");
}

// setSelectedRow() moves the selection without counting as the user's choice, so the flags, the
// button and the square stay as at the start. A test that needs an enabled button has to use
// clickListRow().
void MainWindowTest::programmaticSelectionRunsNoHandler()
{
    w->ListBox1->setSelectedRow(DEM);
    w->ListBox2->setSelectedRow(EUR);
    QVERIFY(!window->SourceChosen);
    QVERIFY(!window->TargetChosen);
    QVERIFY(!w->Berechnen->isEnabled());
    // One pixel stands for the whole square. The position is in device pixels and lies inside the
    // picture at any ratio of 1 or more.
    QCOMPARE(picture(w->Icon1).pixelColor(16, 4), WindowLook::menuColour());
}

void MainWindowTest::convertsThroughTheWindow_data()
{
    QTest::addColumn<QString>("amount");
    // The column is an int, and QTest insists on the exact type, so the rows cast their currency
    // constants.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QString>("result");
    // 100 / 1.95583 = 51.12919, shown with four decimals when rounding is off.
    QTest::newRow("mark to euro") << "100" << int(DEM) << int(EUR) << false << "51.1292 EUR";
    // The same amount with rounding on: 51.12919 becomes 51.13.
    QTest::newRow("rounded to two places") << "100" << int(DEM) << int(EUR) << true << "51.13 EUR";
    // 0.01 * 1936.27 = 19.3627, rounded to 19.36; the comma typed in the amount returns in the
    // result.
    QTest::newRow("comma kept") << "0,01" << int(EUR) << int(ITL) << true << "19,36 ITL";
    // -0.004 rounds to zero at two places, but the sign is kept.
    QTest::newRow("negative zero") << "-0,004" << int(EUR) << int(EUR) << true << "-0 EUR";
    // An amount this large is shown with an exponent, and the leading space belongs to the
    // expected text.
    QTest::newRow("exponent form") << "2E36" << int(EUR) << int(EUR) << false << " 2.0E+0036 EUR";
}

void MainWindowTest::convertsThroughTheWindow()
{
    QFETCH(QString, amount);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(bool, round);
    QFETCH(QString, result);
    convert(amount, source, target, round);
    QCOMPARE(w->eErgebnis->text(), result);
    // The copy button starts disabled; the conversion is what enables it.
    QVERIFY(w->ToClipBoard->isEnabled());
}

// The result belongs to the last conversion. Changing the amount, the rounding or either row
// leaves it alone until Berechnen is pressed again.
void MainWindowTest::changingInputsKeepsTheResult()
{
    convert("100", DEM, EUR);
    w->eBetrag->setText("5");
    w->RundenCheck->setChecked(true);
    clickListRow(w->ListBox1, ITL);
    clickListRow(w->ListBox2, GRD);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    // Now all the changed inputs count: 5 / 1936.27 * 340.75 = 0.8799, rounded to 0.88.
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("0.88 GRD"));
}

void MainWindowTest::clipboardGetsTheResultText()
{
    convert("100", DEM, EUR, true);
    QTest::mouseClick(w->ToClipBoard, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.13 EUR"));
    // A mouse click moves the focus to the button, whereas an accelerator leaves it where it was.
    QCOMPARE(QApplication::focusWidget(), w->ToClipBoard);
}

void MainWindowTest::enterInAmountConvertsOnlyOnceBothListsUsed()
{
    w->eBetrag->setFocus();
    QTest::keyClicks(w->eBetrag, "100");
    clickListRow(w->ListBox1, DEM);
    // Clicking the list took the focus, so it is put back before Enter is tried in the amount
    // field.
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_Return);
    // With only the source list used, Berechnen is disabled and Enter must convert nothing.
    QVERIFY(w->eErgebnis->text().isEmpty());

    clickListRow(w->ListBox2, EUR);
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_Return);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));

    // The next conversion gives the same text, so the field is emptied to prove that it ran.
    w->eErgebnis->clear();
    w->ListBox1->setFocus();
    // Key_Enter is the keypad's key and Key_Return the main one; this also checks Enter from a
    // list.
    QTest::keyClick(w->ListBox1, Qt::Key_Enter);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
}

void MainWindowTest::enterPressesTheFocusedButton()
{
    convert("100", DEM, EUR);
    // Enter must press the focused button and not the default one. The clipboard, empty since
    // init(), shows which of them acted.
    w->ToClipBoard->setFocus();
    QTest::keyClick(w->ToClipBoard, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));
}

// A QDialog closes on Escape by default. Here the window must stay open, with its texts and the
// clipboard unchanged.
void MainWindowTest::escapeDoesNothing()
{
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(w->eBetrag->text(), QStringLiteral("100"));
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void MainWindowTest::acceleratorsPressAtOnce()
{
    w->eBetrag->setFocus();
    QTest::keyClicks(w->eBetrag, "100");
    // Alt+B comes before either list is used, while Berechnen is still disabled.
    QTest::keyClick(w->eBetrag, Qt::Key_B, Qt::AltModifier);
    QVERIFY2(w->eErgebnis->text().isEmpty(), "disabled button ignores its key");

    clickListRow(w->ListBox1, DEM);
    clickListRow(w->ListBox2, EUR);
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    // The accelerator presses the button without taking the focus from the amount field.
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);

    QTest::keyClick(w->eBetrag, Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));

    // Alt+S closes the window, so this has to be the last step.
    QTest::keyClick(w->eBetrag, Qt::Key_S, Qt::AltModifier);
    QVERIFY(!window->isVisible());
}

void MainWindowTest::plainLetterWorksOnButtonsOnly()
{
    convert("100", DEM, EUR);
    w->eErgebnis->clear();
    w->eBetrag->setFocus();
    // In a text field the letter is input, so "100" becomes "100b" and nothing is converted.
    QTest::keyClick(w->eBetrag, Qt::Key_B);
    QVERIFY(w->eErgebnis->text().isEmpty());
    QCOMPARE(w->eBetrag->text(), QStringLiteral("100b"));

    // The typed letter is removed so that the next conversion starts from 100 again.
    w->eBetrag->setText("100");
    w->RundenCheck->setFocus();
    // The letter must press Berechnen without ticking the focused box: with rounding on, the
    // result would be 51.13.
    QTest::keyClick(w->RundenCheck, Qt::Key_B);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QTest::keyClick(w->RundenCheck, Qt::Key_Z);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));
}

void MainWindowTest::tabOrderWrapsAndSkipsDisabled()
{
    // Sends each Tab to whichever widget has the focus at that moment and notes where the focus
    // lands, so the names give the real order of travel.
    auto walk = [&](int steps, Qt::KeyboardModifiers modifiers) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    w->eBetrag->setFocus();
    // Eight steps go once round and end where they began; Berechnen and ToClipBoard are still
    // disabled and are passed over.
    QCOMPARE(walk(8, {}), QStringList({"ListBox1", "ListBox2", "BitBtn3", "BitBtn1", "BitBtn2", "eErgebnis",
                                       "RundenCheck", "eBetrag"}));
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();
    // The conversion has enabled both buttons, so the full round now takes ten steps.
    QCOMPARE(walk(10, {}), QStringList({"ListBox1", "ListBox2", "Berechnen", "ToClipBoard", "BitBtn3", "BitBtn1",
                                        "BitBtn2", "eErgebnis", "RundenCheck", "eBetrag"}));
    // The walk above ended on eBetrag, so going backwards wraps to the end of the order first.
    QCOMPARE(walk(2, Qt::ShiftModifier), QStringList({"RundenCheck", "eErgebnis"}));
}

void MainWindowTest::keyboardEntrySelectsTextClickDoesNot()
{
    w->eBetrag->setText("12345");
    w->ListBox1->setFocus();
    // Shift+Tab from the first list leads back to the amount field; arriving by keyboard selects
    // its whole text.
    QTest::keyClick(w->ListBox1, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
    QCOMPARE(w->eBetrag->selectedText(), QStringLiteral("12345"));

    // The focus is moved away first, so that the click has to bring it back and its effect on the
    // selection can be seen.
    w->ListBox1->setFocus();
    QTest::mouseClick(w->eBetrag, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
    QVERIFY(w->eBetrag->selectedText().isEmpty());
}

void MainWindowTest::hints_data()
{
    // Controls are given by object name, so one test body serves lists, buttons and the text field
    // alike.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("source list") << "ListBox1" << "Ausgangswährung";
    QTest::newRow("target list") << "ListBox2" << "Zielwährung";
    QTest::newRow("close") << "BitBtn1" << "Beendet das Programm";
    QTest::newRow("about") << "BitBtn2" << "Zeigt die About-Box an";
    QTest::newRow("help") << "BitBtn3" << "Ruft die Hilfe auf";
    QTest::newRow("convert") << "Berechnen" << "Rechnet den eingegebenen Betrag um";
    QTest::newRow("amount") << "eBetrag" << "Umzurechnender Betrag";
    QTest::newRow("clipboard") << "ToClipBoard" << "Kopiert das Ergebnis in die Zwischanablage";
}

void MainWindowTest::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    // Looked up as a plain QWidget, because the rows name controls of different classes.
    QWidget *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), hint);
    QCOMPARE(widget->toolTipDuration(), 2500);
    // Both times are in milliseconds. The delay before a hint comes from the application's style,
    // the time it stays from the widget.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget), 500);
    // These two controls have no row in the table and must have no hint at all.
    QVERIFY(w->eErgebnis->toolTip().isEmpty());
    QVERIFY(w->RundenCheck->toolTip().isEmpty());
}

// Moving through the list by keyboard must update the flag just as a click does. The steps rely on
// the row order: ATS comes directly after EUR, and DEM two rows after ATS.
void MainWindowTest::arrowKeysMoveTheFlag()
{
    clickListRow(w->ListBox1, EUR);
    const QImage euro = picture(w->Icon1);
    w->ListBox1->setFocus();
    QTest::keyClick(w->ListBox1, Qt::Key_Down);
    QCOMPARE(w->ListBox1->selectedRow(), int(ATS));
    const QImage austria = picture(w->Icon1);
    QVERIFY(austria != euro);
    QTest::keyClick(w->ListBox1, Qt::Key_Down);
    QTest::keyClick(w->ListBox1, Qt::Key_Down);
    QCOMPARE(w->ListBox1->selectedRow(), int(DEM));
    QVERIFY(picture(w->Icon1) != austria);
    QTest::keyClick(w->ListBox1, Qt::Key_Home);
    // Home returns to the first row, EUR, whose picture must match the one kept at the start.
    QCOMPARE(picture(w->Icon1), euro);
}

SORVANI_WIDGET_TEST(MainWindowTest)

#include "MainWindowTest.moc"
