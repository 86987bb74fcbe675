// SPDX-License-Identifier: MIT
#include "ConvertAmount.h"
#include "Currencies.h"
#include "controls/CurrencyListBox.h"
#include "FlagPictures.h"
#include "look/Pictures.h"
#include "MainWindowControls.h"
#include "ModalDialogs.h"
#include "desktop/OnDemandTranslator.h"
#include "ProgramWindows.h"
#include "SorvaniApplication.h"
#include "ErrorBox.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UserInput.h"
#include "look/WindowLook.h"
#include "desktop/WindowPlacement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using sorvani::ATS;
using sorvani::DEM;
using sorvani::EUR;
using sorvani::GRD;
using sorvani::ITL;

// The image is in device pixels: on a screen of ratio 2 it is twice the label's logical size in
// each direction.
QImage picture(const QLabel *icon) { return icon->pixmap().toImage(); }

// The cell of a two-cell button image that a button in that state shows,
// read straight from the file: olive transparent, every pixel enlarged to a
// ratio x ratio square.
QImage buttonPicture(const char *path, bool enabled, int ratio)
{
    // ARGB32 lets single pixels be read and set as colours with alpha, whatever format the file
    // has.
    const QImage image = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
    // The two cells are square and lie side by side, so the height is also the width of one. In an
    // image of 36 x 18 the enabled cell starts at x 0 and the disabled one at x 18.
    const int cell = image.height();
    QImage picture = image.copy(enabled ? 0 : cell, 0, cell, cell);
    // The bottom left pixel of the first cell gives the transparent colour for both cells.
    const QRgb olive = image.pixel(0, cell - 1);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
            if (picture.pixel(x, y) == olive)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    // The fast transformation repeats pixels unchanged; a smooth one would blend neighbours, and
    // the exact comparison in showsPicture() would then fail.
    return picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Whether `shot` shows every opaque pixel of `picture` unchanged somewhere.
bool showsPicture(const QImage &shot, const QImage &picture)
{
    const QImage screen = shot.convertToFormat(QImage::Format_ARGB32);
    // Tries every place where the picture fits completely: with a shot 20 high and a picture 18
    // high, top runs from 0 to 2. A picture larger than the shot fits nowhere, so the answer is
    // false.
    for (int top = 0; top + picture.height() <= screen.height(); ++top) {
        for (int left = 0; left + picture.width() <= screen.width(); ++left) {
            // Goes false at the first differing pixel, which ends both inner loops at once.
            // Transparent pixels of the picture match whatever is behind them, and the alpha of
            // the shot is masked out.
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y)
                for (int x = 0; same && x < picture.width(); ++x)
                    same = qAlpha(picture.pixel(x, y)) == 0
                        || (screen.pixel(left + x, top + y) & RGB_MASK) == (picture.pixel(x, y) & RGB_MASK);
            if (same)
                return true;
        }
    }
    return false;
}

// What asks for one of Qt's own texts, and the German texts it gets.
enum class QtTextUser { AmountContextMenu, MemoContextMenu, MessageBoxButtons };

// Makes Qt build the menu or the message box and collects the texts it chose, without showing
// anything. Separators in a menu add empty texts, which do no harm because the callers look for
// given texts.
QStringList qtTexts(QtTextUser user, THaldovik *window, QLineEdit *amount)
{
    QStringList texts;
    switch (user) {
    case QtTextUser::AmountContextMenu:
    case QtTextUser::MemoContextMenu: {
        // Declared before the menu, so the menu is deleted first. In the other order the dialog
        // could delete a menu belonging to its memo, and the unique_ptr would then delete it
        // again.
        THilfe help(window);
        std::unique_ptr<QMenu> menu(user == QtTextUser::AmountContextMenu
                                        ? amount->createStandardContextMenu()
                                        : help.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
                                              ->createStandardContextMenu());
        for (QAction *action : menu->actions())
            texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
        break;
    }
    case QtTextUser::MessageBoxButtons: {
        // The standard buttons and their texts exist as soon as the box is constructed, so it need
        // not be opened.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window);
        for (QAbstractButton *button : box.buttons())
            texts << button->text();
        break;
    }
    }
    return texts;
}

} // namespace

// Tests the main window through its controls, with a new window for each test function and data
// row. Most tests first bring the window to a known state with convert() or clickListRow(), act as
// a user would, and then read the controls.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsEmptyAndDisabled();
    void windowFrameAndPlace();
    void berechnenNeedsBothLists();
    void programmaticSelectionRunsNoHandler();
    void convertsThroughTheWindow_data();
    void convertsThroughTheWindow();
    void changingInputsKeepsTheResult();
    void invalidAmountWarnsAndClears_data();
    void invalidAmountWarnsAndClears();
    void overflowShowsErrorBoxAndChangesNothing();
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
    void flagIsDrawnThroughItsMask();
    void arrowKeysMoveTheFlag();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void lookDoesNotDependOnTheApplicationFont();
    void messageBoxIconIsCrisp_data();
    void messageBoxIconIsCrisp();
    void placedOnScreen_data();
    void placedOnScreen();
    void contextMenuIsGerman();
    void qtTextsAreReadAtTheFirstRequest_data();
    void qtTextsAreReadAtTheFirstRequest();
    void buttonPicturesAreSharp();
    void controlsHaveAccessibleNames();
    void dialogsBlockTheWindowAndGiveFocusBack_data();
    void dialogsBlockTheWindowAndGiveFocusBack();
    void errorBoxEndsWithFullStop_data();
    void errorBoxEndsWithFullStop();

private:
    // Fills in the test's own controls and makes "not rounded" the default, so that a test names
    // rounding only where it matters.
    void convert(const QString &amount, int source, int target, bool round = false)
    {
        convertThroughWindow(*w, amount, source, target, round);
    }

    std::unique_ptr<THaldovik> window;
    // Gives access to the controls inside window. It is declared after window, so it is destroyed
    // before the controls it refers to.
    std::unique_ptr<MainWindowControls> w;
};

// Starts with an empty clipboard, on which several tests rely to show that nothing was copied. The
// clipboard belongs to the whole application and would otherwise keep the text of an earlier test.
void MainWindowTest::init()
{
    QVERIFY(showMainWindow(window, w));
    QGuiApplication::clipboard()->clear();
}

void MainWindowTest::cleanup()
{
    // The access object goes before the window that owns the controls.
    w.reset();
    window.reset();
    // Two tests replace the application's font. Setting it back here, and not at their ends, also
    // works when one of them fails halfway.
    QApplication::setFont(WindowLook::windowFont());
}

void MainWindowTest::startsEmptyAndDisabled()
{
    // These two flags record that the user has chosen in a list; the tests below show that
    // Berechnen depends on them and not on the selection alone.
    QVERIFY(!window->SourceChosen);
    QVERIFY(!window->TargetChosen);
    QCOMPARE(w->ListBox1->count(), sorvani::CurrencyCount);
    QCOMPARE(w->ListBox2->count(), sorvani::CurrencyCount);
    QCOMPARE(w->ListBox1->item(ATS)->text(), QStringLiteral("ATS (Östereichische Schilling)"));
    QCOMPARE(w->ListBox2->item(sorvani::PTE)->text(), QStringLiteral("PTE (Portugiesische Escudos)"));
    QVERIFY(w->ListBox1->selectedItems().isEmpty());
    QVERIFY(w->ListBox2->selectedItems().isEmpty());
    QVERIFY(w->eBetrag->text().isEmpty());
    // QCOMPARE needs the same type on both sides, hence the cast.
    QCOMPARE(w->eBetrag->maxLength(), int(sorvani::MaxAmountLength));
    QVERIFY(w->eErgebnis->text().isEmpty());
    QVERIFY(w->eErgebnis->isReadOnly());
    QVERIFY(!w->RundenCheck->isChecked());
    QVERIFY(!w->Berechnen->isEnabled());
    QVERIFY(!w->ToClipBoard->isEnabled());
    // Being the default button and being enabled are separate: Berechnen is already the target of
    // Enter but cannot be pressed yet.
    QVERIFY(w->Berechnen->isDefault());
    const QColor menu = WindowLook::menuColour();
    // With nothing chosen, the places of the flags are filled with the menu colour, so they do not
    // stand out from the window.
    for (const QLabel *icon : {w->Icon1, w->Icon2}) {
        const QImage image = picture(icon);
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
    // Equal limits fix the window's size, whatever the two values are.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->pos(), QPoint(371, 179));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->palette().color(QPalette::Window), WindowLook::menuColour());
    QCOMPARE(w->eErgebnis->palette().color(QPalette::Base), WindowLook::menuColour());
}

// Choosing in one list is not enough, and the button does not go back to disabled when a choice is
// changed later.
void MainWindowTest::berechnenNeedsBothLists()
{
    clickListRow(w->ListBox1, DEM);
    QVERIFY(window->SourceChosen);
    QVERIFY(!w->Berechnen->isEnabled());
    // At this point the first icon shows a flag and the second still shows the plain background.
    QVERIFY(picture(w->Icon1) != picture(w->Icon2));

    clickListRow(w->ListBox2, EUR);
    QVERIFY(window->TargetChosen);
    QVERIFY(w->Berechnen->isEnabled());

    clickListRow(w->ListBox1, ATS);
    QVERIFY2(w->Berechnen->isEnabled(), "stays enabled for good");
}

// Selecting a row from code moves the selection but does not count as a choice: no flag is drawn
// and Berechnen stays disabled. Code that wants the effect of a choice therefore cannot get it by
// setting the row.
void MainWindowTest::programmaticSelectionRunsNoHandler()
{
    w->ListBox1->setSelectedRow(DEM);
    w->ListBox2->setSelectedRow(EUR);
    QVERIFY(!window->SourceChosen);
    QVERIFY(!window->TargetChosen);
    QVERIFY(!w->Berechnen->isEnabled());
    QCOMPARE(picture(w->Icon1).pixelColor(16, 4), WindowLook::menuColour());
}

// Amounts are typed as text and results compared as text, so the rows also fix the separator, the
// number of digits and the currency behind the number. The currencies are cast to int to match the
// column type.
void MainWindowTest::convertsThroughTheWindow_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QString>("result");
    // 100 divided by the fixed rate of 1.95583 marks is 51.12918..., shown with six significant
    // digits.
    QTest::newRow("mark to euro") << "100" << int(DEM) << int(EUR) << false << "51.1292 EUR";
    QTest::newRow("rounded to two places") << "100" << int(DEM) << int(EUR) << true << "51.13 EUR";
    // 0.01 times 1936.27 is 19.3627, rounded to 19.36. The comma typed in the amount comes back in
    // the result.
    QTest::newRow("comma kept") << "0,01" << int(EUR) << int(ITL) << true << "19,36 ITL";
    // -0.004 rounds to zero at two places, and the minus sign is kept.
    QTest::newRow("negative zero") << "-0,004" << int(EUR) << int(EUR) << true << "-0 EUR";
    // Converting euro to euro leaves the value alone, so the row tests the form only: the leading
    // blank and the four digits of the exponent are part of the expected text.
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
    // A successful conversion is what makes the result available for copying.
    QVERIFY(w->ToClipBoard->isEnabled());
}

// The result belongs to the moment of the conversion. Amount, rounding and lists may change
// afterwards without touching it; they take effect at the next press of Berechnen.
void MainWindowTest::changingInputsKeepsTheResult()
{
    convert("100", DEM, EUR);
    w->eBetrag->setText("5");
    w->RundenCheck->setChecked(true);
    clickListRow(w->ListBox1, ITL);
    clickListRow(w->ListBox2, GRD);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    // 5 lire divided by 1936.27 and multiplied by 340.75 is 0.8799 drachmas, and 0.88 with the
    // rounding that was switched on above.
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("0.88 GRD"));
}

// The ways a user can dismiss the warning; each must lead to the same state afterwards.
void MainWindowTest::invalidAmountWarnsAndClears_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("click on OK") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void MainWindowTest::invalidAmountWarnsAndClears()
{
    QFETCH(QString, closedBy);
    // Without an earlier result the checks at the end would pass even if the warning cleared
    // nothing.
    convert("100", DEM, EUR);
    QVERIFY(w->ToClipBoard->isEnabled());

    w->eBetrag->setText("1.000,50");
    bool shown = false;
    // Set up before the click, because the click returns only when the warning has been closed.
    // The first function looks at the open box, and the second closes it.
    onNextMessageBox(
        [&](QMessageBox *box) {
            shown = true;
            QVERIFY2(!w->eErgebnis->text().isEmpty(), "cleared only after the warning is closed");
            QCOMPARE(box->windowTitle(), QStringLiteral("Warnung"));
            QCOMPARE(box->text(), QStringLiteral("Der eingegebene Betrag ist fehlerhaft!"));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("OK"));
            // The button has the focus from the start, so Enter answers the warning without the
            // mouse.
            QCOMPARE(QApplication::focusWidget(), box->buttons().constFirst());
            QCOMPARE(box->parentWidget(), window.get());
            QVERIFY(!window->isEnabled() || QApplication::activeModalWidget() == box);
            const QRect screen = window->screen()->geometry();
            // Allows a pixel either way, since the centre of an even width or height falls between
            // two pixels and is rounded.
            QVERIFY(qAbs(box->frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(box->frameGeometry().center().y() - screen.center().y()) <= 1);
        },
        [&](QMessageBox *box) {
            // Any other text than the three named ones closes the box as its close box would; in
            // the table that is "close".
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
    // The old result no longer belongs to the amount in the field, so it is removed, and there is
    // nothing left to copy.
    QVERIFY(w->eErgebnis->text().isEmpty());
    QVERIFY(!w->ToClipBoard->isEnabled());
}

void MainWindowTest::overflowShowsErrorBoxAndChangesNothing()
{
    convert("100", DEM, EUR);
    // The amount itself is valid; the overflow comes from multiplying by 1936.27, which gives
    // about 1.9E308, where a double ends at about 1.8E308.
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
    // Unlike the warning for a bad amount, the error box leaves the earlier result and the copy
    // button untouched.
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QVERIFY(w->ToClipBoard->isEnabled());

    // The program goes on: the button still works.
    w->eBetrag->setText("1");
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("1936.27 ITL"));
}

// The clipboard gets the text of the result field as shown, rounded and with the currency, not the
// unrounded value.
void MainWindowTest::clipboardGetsTheResultText()
{
    convert("100", DEM, EUR, true);
    QTest::mouseClick(w->ToClipBoard, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.13 EUR"));
    // A click gives the button the focus, unlike its Alt key, which leaves the focus where it was.
    QCOMPARE(QApplication::focusWidget(), w->ToClipBoard);
}

// Enter in a field or list goes to the default button, Berechnen, and has no effect while that is
// disabled.
void MainWindowTest::enterInAmountConvertsOnlyOnceBothListsUsed()
{
    w->eBetrag->setFocus();
    QTest::keyClicks(w->eBetrag, "100");
    clickListRow(w->ListBox1, DEM);
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_Return);
    // One list has been used so far, so Berechnen is still disabled.
    QVERIFY(w->eErgebnis->text().isEmpty());

    clickListRow(w->ListBox2, EUR);
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_Return);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));

    // Emptied so that the next check cannot pass on the text of the previous conversion.
    w->eErgebnis->clear();
    w->ListBox1->setFocus();
    // The keypad's Enter in a list does the same as Return in the amount field.
    QTest::keyClick(w->ListBox1, Qt::Key_Enter);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
}

// A focused button takes Enter for itself, ahead of the default button. Had Berechnen been pressed
// instead, the clipboard would still be empty from init().
void MainWindowTest::enterPressesTheFocusedButton()
{
    convert("100", DEM, EUR);
    w->ToClipBoard->setFocus();
    QTest::keyClick(w->ToClipBoard, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));
}

// Esc must not close the window, clear a field or press a button; each check below covers one of
// these.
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

// Presses the buttons with Alt and a letter and reads the effect straight after the key, with no
// waiting in between, so a press that takes effect after a delay would fail.
void MainWindowTest::acceleratorsPressAtOnce()
{
    w->eBetrag->setFocus();
    QTest::keyClicks(w->eBetrag, "100");
    QTest::keyClick(w->eBetrag, Qt::Key_B, Qt::AltModifier);
    QVERIFY2(w->eErgebnis->text().isEmpty(), "disabled button ignores its key");

    clickListRow(w->ListBox1, DEM);
    clickListRow(w->ListBox2, EUR);
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    // The accelerator presses the button without moving the focus, so the user can go on typing.
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);

    QTest::keyClick(w->eBetrag, Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));

    // Alt+S closes the window, so it has to come last.
    QTest::keyClick(w->eBetrag, Qt::Key_S, Qt::AltModifier);
    QVERIFY(!window->isVisible());
}

// A letter without Alt works as a button's key only where it cannot be text: in the amount field
// it is typed, on the check box it presses the button.
void MainWindowTest::plainLetterWorksOnButtonsOnly()
{
    convert("100", DEM, EUR);
    // Emptied so that a result can come only from a key pressed below.
    w->eErgebnis->clear();
    w->eBetrag->setFocus();
    QTest::keyClick(w->eBetrag, Qt::Key_B);
    QVERIFY(w->eErgebnis->text().isEmpty());
    QCOMPARE(w->eBetrag->text(), QStringLiteral("100b"));

    // Removes the typed "b", so that the next conversion gets a valid amount.
    w->eBetrag->setText("100");
    w->RundenCheck->setFocus();
    QTest::keyClick(w->RundenCheck, Qt::Key_B);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QTest::keyClick(w->RundenCheck, Qt::Key_Z);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));
}

void MainWindowTest::tabOrderWrapsAndSkipsDisabled()
{
    // Sends Tab to whichever control has the focus at that step and notes where the focus went.
    // The names are compared as one list, so a failure shows the order as a whole.
    auto walk = [&](int steps, Qt::KeyboardModifiers modifiers) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    w->eBetrag->setFocus();
    // Berechnen and ToClipBoard are disabled at the start, so the round has eight stops. Ending on
    // eBetrag, where it began, proves the wrap.
    QCOMPARE(walk(8, {}), QStringList({"ListBox1", "ListBox2", "BitBtn3", "BitBtn1", "BitBtn2", "eErgebnis",
                                       "RundenCheck", "eBetrag"}));
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();
    // After a conversion both buttons are enabled and take their places between ListBox2 and
    // BitBtn3, which makes ten stops.
    QCOMPARE(walk(10, {}), QStringList({"ListBox1", "ListBox2", "Berechnen", "ToClipBoard", "BitBtn3", "BitBtn1",
                                        "BitBtn2", "eErgebnis", "RundenCheck", "eBetrag"}));
    // Goes backwards from eBetrag, where the last walk ended, and so wraps the other way.
    QCOMPARE(walk(2, Qt::ShiftModifier), QStringList({"RundenCheck", "eErgebnis"}));
}

// Entering the field by key selects its text, so that typing replaces it; a click places the
// cursor and must leave the text unselected.
void MainWindowTest::keyboardEntrySelectsTextClickDoesNot()
{
    w->eBetrag->setText("12345");
    w->ListBox1->setFocus();
    QTest::keyClick(w->ListBox1, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
    QCOMPARE(w->eBetrag->selectedText(), QStringLiteral("12345"));

    // Takes the focus away again, so that the click is a new entry into the field.
    w->ListBox1->setFocus();
    QTest::mouseClick(w->eBetrag, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
    QVERIFY(w->eBetrag->selectedText().isEmpty());
}

// The first column holds object names, by which the test finds the controls.
void MainWindowTest::hints_data()
{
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
    QWidget *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), hint);
    // The hint stays for 2500 ms and, by the check below, appears after 500 ms. The delay is asked
    // from the application's style, because Qt has no property for it on a widget.
    QCOMPARE(widget->toolTipDuration(), 2500);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget), 500);
    // The result field and the check box have no hint on purpose of the design shown here: they
    // are missing from the table and must stay empty.
    QVERIFY(w->eErgebnis->toolTip().isEmpty());
    QVERIFY(w->RundenCheck->toolTip().isEmpty());
}

void MainWindowTest::flagIsDrawnThroughItsMask()
{
    // Every flag pixel must cover whole device pixels, also when the screen
    // is scaled, and the menu colour shows where the flag is transparent.
    const FlagPictures expected(window->devicePixelRatio());
    const QList<QPixmap> flags = flagImages();
    for (int row : {int(ATS), int(GRD), int(EUR), int(DEM)}) {
        clickListRow(w->ListBox1, row);
        QCOMPARE(expected.mismatch(w->Icon1, row), QString());
        const QImage source = flags.at(row).toImage().convertToFormat(QImage::Format_ARGB32);
        // Looks for a transparent pixel in the flag's own picture, since without one the row would
        // say nothing about the background showing through.
        bool transparent = false;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                transparent = transparent || qAlpha(source.pixel(x, y)) == 0;
        // The row for GRD is excused from having a transparent pixel; the other three must have
        // one.
        QVERIFY2(row == GRD || transparent, qPrintable(QString("row %1 has no transparent pixel").arg(row)));
    }
}

// Moving the selection by key counts as a choice, just like a click, and the flag has to follow.
// The rows start with EUR and ATS, and DEM is two further down.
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
    // Home goes back to the first row, EUR, and must give exactly the picture seen at the start.
    QCOMPARE(picture(w->Icon1), euro);
}

void MainWindowTest::everyTextFitsItsControl_data()
{
    QTest::addColumn<bool>("desktopFontAfterStart");
    QTest::newRow("program's font") << false;
    // What a platform theme such as qt6ct does a moment after start-up.
    QTest::newRow("desktop font set after start-up") << true;
}

void MainWindowTest::everyTextFitsItsControl()
{
    QFETCH(bool, desktopFontAfterStart);
    if (desktopFontAfterStart) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        // Delivers the font change to the widgets before anything is measured.
        QCoreApplication::processEvents();
    }
    // The '&' marks the accelerator and is not drawn, so it is removed before measuring.
    auto textWidth = [](QWidget *w, const QString &text) {
        return w->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            QVERIFY2(textWidth(label, label->text()) <= label->contentsRect().width(), qPrintable(label->text()));
    }
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        // What is left for the text: the width less 6 pixels at each side, the icon and a gap of
        // 4. A button 75 wide with an icon 18 wide has 41.
        const int room = button->width() - 2 * 6 - button->iconSize().width() - 4;
        QVERIFY2(textWidth(button, button->text()) <= room, qPrintable(button->text()));
        QVERIFY2(button->sizeHint().height() <= button->height() + 1, qPrintable(button->text()));
    }
    QStyleOptionButton option;
    option.initFrom(w->RundenCheck);
    // The left edge of the contents is where the text begins, behind the box and its gap. What
    // remains to the right edge must hold the text.
    const int indicator = w->RundenCheck->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, w->RundenCheck).left();
    QVERIFY(textWidth(w->RundenCheck, w->RundenCheck->text()) <= w->RundenCheck->width() - indicator);
    for (CurrencyListBox *list : {w->ListBox1, w->ListBox2}) {
        // A scroll range of 0 means that there is nothing to scroll to.
        QVERIFY2(list->verticalScrollBar()->maximum() == 0, "all thirteen rows visible");
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            // Fixed row height: thirteen rows of 13 pixels take 169 pixels of the list.
            QCOMPARE(item.height(), 13);
            // Drawn by the style as the list draws it, the row must look the
            // same as in a much wider row: a text cut to "…" would not.
            auto drawn = [&](int width) {
                QStyleOptionViewItem option;
                option.initFrom(list->viewport());
                option.widget = list;
                option.rect = QRect(0, 0, width, item.height());
                option.text = list->item(row)->text();
                option.features = QStyleOptionViewItem::HasDisplay;
                // The font and its metrics are taken from the list itself, because initFrom()
                // above copied those of the viewport.
                option.font = list->font();
                option.fontMetrics = list->fontMetrics();
                QImage image(option.rect.size(), QImage::Format_ARGB32);
                // A new QImage has undefined contents. Without the fill, two drawings of the same
                // row could differ where the style paints nothing.
                image.fill(Qt::white);
                QPainter painter(&image);
                list->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, list);
                return image;
            };
            // The second drawing has 100 pixels more room and is cropped to the real width. A text
            // that fits looks the same in both; one that was shortened in the narrow row does not.
            QVERIFY2(drawn(item.width()) == drawn(item.width() + 100).copy(0, 0, item.width(), item.height()),
                     qPrintable(list->item(row)->text()));
        }
    }
}

// Compares pictures of the whole window, so a change in any control's font, size or place would
// show. The text-fitting test would miss a change that still fits.
void MainWindowTest::lookDoesNotDependOnTheApplicationFont()
{
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();
    const QImage before = window->grab().toImage();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QCoreApplication::processEvents();
    const QImage after = window->grab().toImage();
    QVERIFY(after == before);
}

// Each row gives an amount that brings up one of the two boxes and the standard icon that the box
// must show.
void MainWindowTest::messageBoxIconIsCrisp_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("icon");
    QTest::newRow("warning for a bad amount") << "1.000,50" << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("stop in the error box") << "1E305" << int(QStyle::SP_MessageBoxCritical);
}

void MainWindowTest::messageBoxIconIsCrisp()
{
    // As crisp as the flags: on a screen of ratio r every pixel of the icon
    // is an r x r block of device pixels, and no colour is blended from two
    // of them.
    QFETCH(QString, amount);
    QFETCH(int, icon);
    // Sets the lists to euro and lire, the pair in which 1E305 overflows.
    convert("100", EUR, ITL);
    w->eBetrag->setText(amount);
    bool shown = false;
    onNextMessageBox(
        [&](QMessageBox *box) {
            shown = true;
            const int ratio = qRound(box->devicePixelRatio());
            const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
            // The style's own icon at ratio 1 serves as the reference, with one pixel for each
            // logical pixel.
            const QImage picture = box->style()
                                       ->standardIcon(QStyle::StandardPixmap(icon), nullptr, box)
                                       .pixmap(QSize(size, size), 1.0)
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32);
            const QImage iconShown = box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(picture.size(), QSize(size, size));
            // The shown icon must really have more pixels on a scaled screen; one of logical size
            // would be enlarged when painted.
            QCOMPARE(iconShown.size(), QSize(size, size) * ratio);
            for (int y = 0; y < iconShown.height(); ++y) {
                for (int x = 0; x < iconShown.width(); ++x) {
                    // The whole-number division maps a block of device pixels to one icon pixel:
                    // at ratio 2, the columns 6 and 7 are both compared with column 3.
                    if (iconShown.pixel(x, y) != picture.pixel(x / ratio, y / ratio))
                        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
                }
            }
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    QVERIFY(shown);
}

// Each row gives a window's frame, the screen and the expected top left corner. The frame moves by
// as little as is needed to lie on the screen; where it is too large, the left and top edges take
// precedence.
void MainWindowTest::placedOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("placed");
    // The main window framed by openbox, at the scales 1, 1.5 and 2 (logical pixels).
    QTest::newRow("fits: designed place kept") << QRect(371, 179, 347, 369) << QRect(0, 0, 1366, 768) << QPoint(371, 179);
    // The frame's lower edge is at 179 + 361 = 540, which is 28 below the screen's 512, so the top
    // moves from 179 to 151.
    QTest::newRow("too low: up by the overhang") << QRect(371, 179, 347, 361) << QRect(0, 0, 910, 512) << QPoint(371, 151);
    // Too far by 371 + 346 - 640 = 77 to the right and by 179 + 359 - 512 = 26 below, which gives
    // 294 and 153.
    QTest::newRow("off two edges: left and up") << QRect(371, 179, 346, 359) << QRect(0, 0, 640, 512) << QPoint(294, 153);
    QTest::newRow("left of the screen: right") << QRect(-20, 10, 100, 100) << QRect(0, 0, 800, 600) << QPoint(0, 10);
    QTest::newRow("above the screen: down") << QRect(50, -5, 100, 100) << QRect(0, 0, 800, 600) << QPoint(50, 0);
    // The screen's own origin counts as the edge: x 100 and y 10 lie before 1280 and 24 and are
    // moved there.
    QTest::newRow("screen not at the origin") << QRect(100, 10, 200, 100) << QRect(1280, 24, 1024, 744)
                                              << QPoint(1280, 24);
    QTest::newRow("exactly the screen's size") << QRect(5, 5, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    // Moving left by the overhang of 110 would put the frame at -100, so it stops at the left
    // edge.
    QTest::newRow("wider than the screen: left edge") << QRect(10, 10, 900, 100) << QRect(0, 0, 800, 600)
                                                      << QPoint(0, 10);
    // The same for the height: 300 + 700 is 400 too low, 300 - 400 is above the screen, and the
    // top edge wins.
    QTest::newRow("taller than the screen: top edge") << QRect(10, 300, 100, 700) << QRect(0, 0, 800, 600)
                                                      << QPoint(10, 0);
}

void MainWindowTest::placedOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, screen);
    QFETCH(QPoint, placed);
    // The leading :: is needed, because inside the class the plain name means this test slot and
    // not the function it tests.
    QCOMPARE(::placedOnScreen(frame, screen), placed);
}

void MainWindowTest::contextMenuIsGerman()
{
    // The caller owns the menu that Qt creates here, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(w->eBetrag->createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    // The '&' is part of the translated text and has to be in the expected one too. On failure the
    // message lists the texts that were found.
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("Einf&ügen")), qPrintable(texts.join('|')));
}

// The lists name the texts that must appear; further entries are allowed, since the menus hold
// more than these.
void MainWindowTest::qtTextsAreReadAtTheFirstRequest_data()
{
    QTest::addColumn<QtTextUser>("user");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("amount field's context menu")
        << QtTextUser::AmountContextMenu << QStringList{"&Rückgängig", "Einf&ügen", "Alles auswählen"};
    QTest::newRow("memo's context menu") << QtTextUser::MemoContextMenu
                                         << QStringList{"&Kopieren", "Alles auswählen"};
    QTest::newRow("message box buttons") << QtTextUser::MessageBoxButtons
                                         << QStringList{"&Ja", "&Nein", "Abbrechen"};
}

void MainWindowTest::qtTextsAreReadAtTheFirstRequest()
{
    QFETCH(QtTextUser, user);
    QFETCH(QStringList, expected);
    // A translator of its own, alone while the test runs: the application's
    // may have read its file for an earlier test.
    const QList<QTranslator *> installed = qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
    // While these are installed they could answer first, and the test's own translator would never
    // be asked.
    for (QTranslator *translator : installed)
        QCoreApplication::removeTranslator(translator);
    OnDemandTranslator translator(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(&translator);
    // Noted before the first text is requested; by the time of the checks the file has been read.
    const bool readBefore = translator.hasRead();
    const QStringList texts = qtTexts(user, window.get(), w->eBetrag);
    QCoreApplication::removeTranslator(&translator);
    // Put back before the first check, because a failed check leaves the function at once and the
    // tests after it would then run without German texts.
    for (QTranslator *translator : installed)
        QCoreApplication::installTranslator(translator);

    QVERIFY2(!readBefore, "installing the translator read its file");
    // Shows that the texts came through this translator, which therefore had to read its file.
    QVERIFY(translator.hasRead());
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
}

void MainWindowTest::buttonPicturesAreSharp()
{
    // The pictures of a window on a scaled screen are made when it first
    // paints: each must show as its file's pixels enlarged to whole squares.
    const int ratio = qRound(window->devicePixelRatio());
    // Whole squares are possible only at a whole-number ratio, so a screen scaled by 1.5 fails
    // here and not in the search for the pictures.
    QCOMPARE(window->devicePixelRatio(), qreal(ratio));
    const struct {
        QPushButton *button;
        const char *path;
    } buttons[] = {
        {w->Berechnen, ButtonImage::Calculator}, {w->ToClipBoard, ButtonImage::Clipboard},
        {w->BitBtn2, ButtonImage::About},        {w->BitBtn1, ButtonImage::Close},
        {w->BitBtn3, ButtonImage::Help},
    };
    // The path serves both to load the expected picture and as the message that tells which button
    // failed.
    for (const auto &[button, path] : buttons) {
        const QImage shot = button->grab().toImage();
        QCOMPARE(shot.size(), button->size() * ratio);
        // The button's state picks the cell: in a new window Berechnen and ToClipBoard are
        // disabled and have to show the second one.
        QVERIFY2(showsPicture(shot, buttonPicture(path, button->isEnabled(), ratio)), path);
    }
}

void MainWindowTest::controlsHaveAccessibleNames()
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Leaves out what cannot take the focus and what lies inside another control, such as the
        // parts of a list, which are not controls of their own for the user.
        if (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != window.get())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        // A button is announced by its text; the lists and fields have no such text and need a
        // name set for them.
        const bool named = button ? !button->text().isEmpty() : !widget->accessibleName().isEmpty();
        QVERIFY2(named, qPrintable(widget->objectName()));
    }
}

// The title tells the two dialogs apart, and the letter is pressed together with Alt.
void MainWindowTest::dialogsBlockTheWindowAndGiveFocusBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("help") << int(Qt::Key_H) << "Sorvani Hilfe";
    QTest::newRow("about") << int(Qt::Key_A) << "Info";
}

void MainWindowTest::dialogsBlockTheWindowAndGiveFocusBack()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    CreateProgramWindows(*window);
    // Gives the window a result, so that the copy button is enabled and a press that got through
    // would leave its text on the clipboard.
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();

    bool shown = false;
    // The key press below does not return while the dialog is open, so the checks are queued first
    // and run in the dialog's own event loop.
    QTimer::singleShot(0, qApp, [&] {
        QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->parentWidget(), window.get());
        // Input from the window system to the main window is refused.
        press(*window, Qt::Key_5);
        // An input that got through would leave a trace: a 5 in the amount, the result on the
        // clipboard, or a closed window. These are the three things checked afterwards.
        press(*window, Qt::Key_Z, Qt::AltModifier);
        clickAt(*window, w->ToClipBoard->geometry().center());
        clickAt(*window, w->BitBtn1->geometry().center());
        QCOMPARE(w->eBetrag->text(), QStringLiteral("100"));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(window->isVisible());
        QTest::keyClick(dialog, Qt::Key_Return);
        endIfOpen(dialog, 0);
    });
    // Returns after the dialog has ended, so shown is already set when it is checked.
    QTest::keyClick(w->eBetrag, Qt::Key(key), Qt::AltModifier);
    QVERIFY(shown);
    QVERIFY(!Hilfe->isVisible() && !AboutBox->isVisible());
    // Activation may come back from the window system with a delay; the focus is compared once the
    // window is active again.
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w->eBetrag);
}

// A full stop is added when the last character sorts after '.': the digit 5 (code 53) does, '!'
// (33) and ')' (41) do not. A text that already ends in one and an empty text stay as they are.
void MainWindowTest::errorBoxEndsWithFullStop_data()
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

void MainWindowTest::errorBoxEndsWithFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBox::text(message), shown);
}

// The application object is created first and destroyed last, because widgets need it for their
// whole life. qExec() returns 0 when no test failed, and that becomes the exit code.
int main(int argc, char *argv[])
{
    SorvaniApplication application(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
