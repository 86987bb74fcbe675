// SPDX-License-Identifier: MIT
#include "DialogButtons.h"
#include "ModalDialogs.h"
#include "Unit3.h"
#include "UserInput.h"
#include "WidgetTestMain.h"
#include "look/WindowLook.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QtTest>

#include <memory>

// The help dialog as the user meets it: title bar, the nine lines of the memo,
// which keys end it and which do not, and focus at every showing.

namespace {

// The memo's whole text as toPlainText() returns it: nine lines joined by '\n', with none after
// the last, because a trailing one would make a tenth block. The second, seventh and eighth lines
// end in a blank before the line break; the comparison is exact, so those blanks count.
const QString ExpectedText = QStringLiteral("Anleitung:\n"
                                            "1. Umzurechnenden Betrag \n"
                                            "eingeben.\n"
                                            "2. Ausgangswährung auswählen.\n"
                                            "3. Zielwährung wählen.\n"
                                            "4. \"Berechnen\" klicken.\n"
                                            "5. \"In die Zwischenablage\" klicken, \n"
                                            "um den umgerechnenten Betrag in \n"
                                            "die Zwischenablage zu kopieren.");

// Finds the memo by its object name. findChild() gives null when no child has that name, so init()
// checks the result once and the tests can then use it without a check of their own.
QPlainTextEdit *memo(const THilfe *dialog) { return dialog->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")); }

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so no test
// sees the focus, result or clipboard selection that another left in its dialog. A slot named like
// a test with _data added fills the table for that test.
class HelpDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowIsAFixedDialogWithTitleOnly();
    void coloursAndFont();
    void okButtonIsTheDefaultWithTick();
    void memoLines_data();
    void memoLines();
    void memoHoldsExactlyNineLines();
    void memoShowsEveryLineWithoutScrolling();
    void everyControlHasAnAccessibleName();

    void focusStartsOnOkAtEveryShowing();
    void tabMovesBetweenOkAndMemo();
    void keysEndOrKeepTheDialog_data();
    void keysEndOrKeepTheDialog();
    void clickOnOkGivesOne();
    void closeRequestGivesTwo();
    void memoTextCannotBeChangedButCanBeCopied();

private:
    // Stands in for the main window, the dialog's parent.
    std::unique_ptr<QWidget> m_owner;
    // A child of m_owner, which deletes it; the pointer is valid from init() to cleanup().
    THilfe *m_dialog = nullptr;
};

// A failed check here makes Qt Test skip the test function, so a dialog without its button or memo
// is reported here and not as a crash on a null pointer later.
void HelpDialogTest::init()
{
    m_owner = std::make_unique<QWidget>();
    m_dialog = new THilfe(m_owner.get());
    QVERIFY(okButton(m_dialog));
    QVERIFY(memo(m_dialog));
}

void HelpDialogTest::cleanup()
{
    // Deletes the dialog too, as a child of the owner. That is why the raw pointer is merely set
    // to null afterwards and never deleted.
    m_owner.reset();
    m_dialog = nullptr;
}

// Checks the frame twice: first on the dialog before it is shown, then while exec() runs, because
// the place on the screen, the native window's title and the modal state need an open dialog.
void HelpDialogTest::windowIsAFixedDialogWithTitleOnly()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Sorvani Hilfe"));
    QCOMPARE(m_dialog->size(), QSize(201, 184));
    QCOMPARE(m_dialog->minimumSize(), QSize(201, 184));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    QCOMPARE(m_dialog->maximumSize(), QSize(201, 184));

    const Qt::WindowFlags flags = m_dialog->windowFlags();
    // Compared for equality after masking out the hints, because Qt::Dialog contains the
    // Qt::Window bit: a simple test with & would also succeed for an ordinary window.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    // Without this hint Qt adds its default title bar buttons for a dialog; with it, the title bar
    // gets what the other hints ask for, here the title without system menu or close box.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));

    // A failed QCOMPARE in this lambda leaves the lambda, not the test function. The failure is
    // still recorded, and runModal() then ends the dialog, so exec() returns.
    const int result = runModal(*m_dialog, [this] {
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Sorvani Hilfe"));
        QCOMPARE(m_dialog->windowHandle()->title(), QStringLiteral("Sorvani Hilfe"));
        QCOMPARE(m_dialog->pos(), QPoint(381, 245));
        QCOMPARE(m_dialog->size(), QSize(201, 184));
        QVERIFY(m_dialog->isModal());
    });
    // Nothing in the lambda ends the dialog, so it must still be open when the checks are done.
    QCOMPARE(result, StillOpen);
}

void HelpDialogTest::coloursAndFont()
{
    QCOMPARE(m_dialog->palette().color(QPalette::Window), WindowLook::buttonFaceColour());
    QCOMPARE(memo(m_dialog)->palette().color(QPalette::Base), WindowLook::menuColour());
    // The sizes are compared in pixels. A font set in points reports a pixelSize() of -1, so this
    // also proves that the size was given in pixels.
    QCOMPARE(m_dialog->font().pixelSize(), 11);
    QCOMPARE(memo(m_dialog)->font().pixelSize(), 11);
    QCOMPARE(okButton(m_dialog)->font().pixelSize(), 11);
}

void HelpDialogTest::okButtonIsTheDefaultWithTick()
{
    QPushButton *ok = okButton(m_dialog);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // The button covers x 56 to 130 and y 144 to 176, which leaves 7 pixels below it in the
    // dialog's height of 184.
    QCOMPARE(ok->geometry(), QRect(56, 144, 75, 33));
    QCOMPARE(ok->iconSize(), QSize(18, 18));
    QVERIFY(!ok->icon().isNull());

    // The tick is green, not a placeholder.
    const QImage tick = ok->icon().pixmap(QSize(18, 18), 1.0).toImage();
    // One clearly green pixel is enough; the loops go over the whole picture and keep the flag
    // once it is set.
    bool green = false;
    for (int y = 0; y < tick.height(); ++y)
        for (int x = 0; x < tick.width(); ++x) {
            const QColor colour = tick.pixelColor(x, y);
            // Green must be opaque and more than twice as strong as red and as blue. (0, 128, 0)
            // passes, while the grey (128, 128, 128) fails because 128 is not more than 256.
            green = green || (colour.alpha() == 255 && colour.green() > 2 * colour.red() && colour.green() > 2 * colour.blue());
        }
    QVERIFY(green);
}

// One row for each line, so that a failure names the line that differs. The numbers count from 0,
// as the blocks of a text document do.
void HelpDialogTest::memoLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("heading") << 0 << QStringLiteral("Anleitung:");
    QTest::newRow("step 1, ends in a blank") << 1 << QStringLiteral("1. Umzurechnenden Betrag ");
    QTest::newRow("step 1 continued") << 2 << QStringLiteral("eingeben.");
    QTest::newRow("step 2 with umlauts") << 3 << QStringLiteral("2. Ausgangswährung auswählen.");
    QTest::newRow("step 3") << 4 << QStringLiteral("3. Zielwährung wählen.");
    QTest::newRow("step 4, button name in quotes") << 5 << QStringLiteral("4. \"Berechnen\" klicken.");
    QTest::newRow("step 5, quotes, comma and blank") << 6 << QStringLiteral("5. \"In die Zwischenablage\" klicken, ");
    QTest::newRow("step 5 continued, ends in a blank") << 7 << QStringLiteral("um den umgerechnenten Betrag in ");
    QTest::newRow("step 5 end") << 8 << QStringLiteral("die Zwischenablage zu kopieren.");
}

void HelpDialogTest::memoLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    // Each line of the memo is one block. A number past the end gives an invalid block, which is
    // checked before its text so that a missing line is not mistaken for an empty one.
    const QTextBlock block = memo(m_dialog)->document()->findBlockByNumber(line);
    QVERIFY(block.isValid());
    QCOMPARE(block.text(), text);
}

// Adds what memoLines() cannot see: a tenth line would pass there, since that test looks up just
// the nine it knows.
void HelpDialogTest::memoHoldsExactlyNineLines()
{
    QCOMPARE(memo(m_dialog)->document()->blockCount(), 9);
    QCOMPARE(memo(m_dialog)->toPlainText(), ExpectedText);
}

void HelpDialogTest::memoShowsEveryLineWithoutScrolling()
{
    runModal(*m_dialog, [this] {
        const QPlainTextEdit *text = memo(m_dialog);
        // Laid out once the window has its final size.
        QTRY_COMPARE(text->verticalScrollBar()->maximum(), 0);
        // A block stays one block when it wraps, but its layout then has two or more lines. So a
        // count of 1 shows that the line fits the memo's width, and the scroll bar's maximum of 0
        // above that all fit its height.
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(QStringLiteral("wrapped: ") + block.text()));
    });
}

void HelpDialogTest::everyControlHasAnAccessibleName()
{
    QVERIFY(!m_dialog->accessibleName().isEmpty());
    // The casts give both pointers one type, without which the braced list could not be deduced
    // for the loop.
    for (const QWidget *control : {static_cast<QWidget *>(okButton(m_dialog)), static_cast<QWidget *>(memo(m_dialog))})
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
}

// Shows the same dialog object twice. The first showing leaves the focus in the memo, which is the
// case where a dialog that merely kept its focus would come back on the wrong control.
void HelpDialogTest::focusStartsOnOkAtEveryShowing()
{
    const int first = runModal(*m_dialog, [this] {
        QCOMPARE(QApplication::focusWidget(), okButton(m_dialog));
        press(*m_dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), memo(m_dialog));
        // Ended without touching OK, so that the focus stays in the memo.
        m_dialog->windowHandle()->close();
    });
    QCOMPARE(first, THilfe::CloseRequestResult);
    // QWidget::focusWidget() is the child that the hidden dialog remembers, unlike
    // QApplication::focusWidget(). The check makes sure the second showing really starts from the
    // memo.
    QCOMPARE(m_dialog->focusWidget(), memo(m_dialog));

    // Left with the focus in the memo, shown again: the focus is back on OK.
    const int second = runModal(*m_dialog, [this] { QCOMPARE(QApplication::focusWidget(), okButton(m_dialog)); });
    QCOMPARE(second, StillOpen);
}

// OK and the memo are the two stops, so the second Tab is back on OK and Shift+Tab from there
// wraps to the memo. The text is compared at the end because a text field could also take Tab as
// input.
void HelpDialogTest::tabMovesBetweenOkAndMemo()
{
    runModal(*m_dialog, [this] {
        press(*m_dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), memo(m_dialog));
        press(*m_dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), okButton(m_dialog));
        // Shift+Tab reaches a widget as Key_Backtab with the Shift modifier, so it is sent in that
        // form.
        press(*m_dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), memo(m_dialog));
        QCOMPARE(memo(m_dialog)->toPlainText(), ExpectedText);
    });
}

// Each row gives the control that has the focus, the key and the expected end. The memo rows are
// there because the default button must not react to Enter while the memo has the focus.
void HelpDialogTest::keysEndOrKeepTheDialog_data()
{
    QTest::addColumn<bool>("inMemo");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("result");

    // Qt::NoModifier alone has the enumerator's type, but a row's value must have exactly the
    // column's type, Qt::KeyboardModifiers. The int() casts around QDialog::Accepted are needed
    // for the same reason.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Enter on OK, at once") << false << Qt::Key_Return << none << int(QDialog::Accepted);
    QTest::newRow("keypad Enter on OK") << false << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                        << int(QDialog::Accepted);
    QTest::newRow("Space on OK") << false << Qt::Key_Space << none << int(QDialog::Accepted);
    // QDialog itself answers Esc with reject(), which would end exec() with 0, so StillOpen shows
    // that the dialog does not let that happen.
    QTest::newRow("Esc on OK presses nothing") << false << Qt::Key_Escape << none << StillOpen;
    QTest::newRow("Enter in the memo stays there") << true << Qt::Key_Return << none << StillOpen;
    QTest::newRow("keypad Enter in the memo stays there")
        << true << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << StillOpen;
    QTest::newRow("Esc in the memo presses nothing") << true << Qt::Key_Escape << none << StillOpen;
}

void HelpDialogTest::keysEndOrKeepTheDialog()
{
    QFETCH(bool, inMemo);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, result);

    const int ended = runModal(*m_dialog, [&] {
        if (inMemo) {
            press(*m_dialog, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), memo(m_dialog));
        }
        press(*m_dialog, key, modifiers);
    });
    // A failed check in the lambda left just the lambda. Stopping here avoids comparing a result
    // that the key may never have had a chance to produce.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ended, result);
    // Holds for the StillOpen rows as well, because runModal() has ended the dialog by then.
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(memo(m_dialog)->toPlainText(), ExpectedText);
}

// QDialog::Accepted is 1. The second run uses the same object, so it also proves that ending the
// dialog leaves it usable.
void HelpDialogTest::clickOnOkGivesOne()
{
    const int ended = runModal(*m_dialog, [this] { QTest::mouseClick(okButton(m_dialog), Qt::LeftButton); });
    QCOMPARE(ended, int(QDialog::Accepted));

    // Hidden, not destroyed: it can be shown again.
    const int again = runModal(*m_dialog, [this] { press(*m_dialog, Qt::Key_Return); });
    QCOMPARE(again, int(QDialog::Accepted));
}

void HelpDialogTest::closeRequestGivesTwo()
{
    // What Alt+F4 does where the window system still offers it: the same path
    // as a close box.
    const int ended = runModal(*m_dialog, [this] { QVERIFY(m_dialog->windowHandle()->close()); });
    // A dialog that ignored the request would still be open and give StillOpen, so this value can
    // come only from the dialog's own handling of the close.
    QCOMPARE(ended, THilfe::CloseRequestResult);
    QVERIFY(m_dialog->isHidden());
}

void HelpDialogTest::memoTextCannotBeChangedButCanBeCopied()
{
    QPlainTextEdit *text = memo(m_dialog);
    QVERIFY(text->isReadOnly());
    // A word that the memo does not contain serves two checks: it would show up in the memo if
    // Ctrl+V worked, and it would still be on the clipboard if Ctrl+C did not.
    QApplication::clipboard()->setText(QStringLiteral("eingefügt"));

    runModal(*m_dialog, [&] {
        press(*m_dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text);
        press(*m_dialog, Qt::Key_Down);
        // Sent to the native window and not to the memo, so the letters take the usual way to
        // whichever control has the focus.
        for (const char letter : {'x', 'y', 'z'})
            QTest::keyClick(m_dialog->windowHandle(), letter);
        press(*m_dialog, Qt::Key_Backspace);
        press(*m_dialog, Qt::Key_Delete);
        press(*m_dialog, Qt::Key_V, Qt::ControlModifier);
        press(*m_dialog, Qt::Key_X, Qt::ControlModifier);
        // Compared before the copy, after every editing key has been tried: letters, Backspace,
        // Delete, paste and cut.
        QCOMPARE(text->toPlainText(), ExpectedText);

        press(*m_dialog, Qt::Key_A, Qt::ControlModifier);
        press(*m_dialog, Qt::Key_C, Qt::ControlModifier);
        // The whole selection arrives with its line breaks and the blanks at the line ends.
        QCOMPARE(QApplication::clipboard()->text(), ExpectedText);
    });
}

SORVANI_WIDGET_TEST(HelpDialogTest)

#include "HelpDialogTest.moc"
