// SPDX-License-Identifier: MIT
#include "controls/CurrencyListBox.h"
#include "MainWindowCase.h"
#include "ProgramWindows.h"
#include "Unit1.h"
#include "UserInput.h"
#include "Unit3.h"
#include "WidgetTestMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <memory>

// Keys, clicks, pastes and drags as the classic list box, edit and memo take
// them, where Qt's own controls take them differently.

namespace {

// Rows of the list boxes, counted from 0. PTE also stands for the last row, the one the End key
// has to reach.
enum Row { EUR = 0, DEM = 3, ITL = 9, PTE = 12 };

// True when some pixel of `image` has the colour of a selection's background,
// with or without the focus, in the palette `palette`.
bool showsHighlight(const QImage &image, const QPalette &palette)
{
    // The colours are compared exactly, so a single pixel of plain background within the selection
    // is enough to find it.
    const QRgb active = palette.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = palette.color(QPalette::Inactive, QPalette::Highlight).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == active || image.pixel(x, y) == inactive)
                return true;
    return false;
}

// Opens the context menu of `edit` at its centre and triggers the action with
// `text` (without its shortcut); false if the menu had no such enabled action.
// The menu may run its own loop or stay open after the event.
bool triggerContextMenu(QWidget *edit, const QString &text)
{
    // chooseInMenu can be called twice, by the timer and directly. `handled` makes the second call
    // do nothing once a menu was found, and `triggered` tells whether the wanted action was there
    // and enabled.
    bool triggered = false;
    bool handled = false;
    auto chooseInMenu = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || handled)
            return;
        handled = true;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            // Qt puts the shortcut behind a tab in the action's text, so only the part in front of
            // it is compared. The mnemonic's & stays in, and callers have to pass it, as in
            // "Einf&ügen".
            if (action->text().section(QLatin1Char('\t'), 0, 0) == text && action->isEnabled())
                chosen = action;
        }
        // The menu is closed even when no action matches, as an open popup would keep taking the
        // input of the steps that follow.
        menu->close();
        if (chosen) {
            chosen->trigger();
            triggered = true;
        }
    };
    // If the menu runs its own loop, sendEvent() does not return until the menu is closed, and
    // only this timer can reach it from inside that loop. If the menu merely stays open, the
    // direct call after sendEvent() finds it.
    QTimer::singleShot(0, edit, chooseInMenu);
    const QPoint centre = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, edit->mapToGlobal(centre));
    QApplication::sendEvent(edit, &event);
    chooseInMenu();
    // The lambda holds references to the locals of this function, so the timer has to fire before
    // they go out of scope.
    QTest::qWait(1); // the timer, should the menu not have run it
    return triggered;
}

} // namespace

// Drives the main window `w` and, for the memo, the window Hilfe. Qt Test runs a slot once for
// each row of the slot with the same name and the suffix _data. Because the class has Q_OBJECT and
// is declared in a source file, the .moc file must be included after it.
class ClassicInputTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void keysSelectFromNoSelection_data();
    void keysSelectFromNoSelection();
    void onlyTheLeftButtonSelects_data();
    void onlyTheLeftButtonSelects();
    void capitalLetterPressesButton_data();
    void capitalLetterPressesButton();
    void pasteKeepsTheFirstLine_data();
    void pasteKeepsTheFirstLine();
    void undoTakesBackTheLastEditOnly_data();
    void undoTakesBackTheLastEditOnly();
    void longResultShowsItsBeginning();
    void resultSelectionShowsOnlyWithFocus();
    void fieldsTakeNoDrops();
    void memoTextCannotBeDraggedAway();
    void memoSelectionShowsOnlyWithFocus();

private:
    // The picture in Icon1 as pixels, so that a test can tell whether a selection changed it.
    QImage flag1() const { return w->Icon1->pixmap().toImage(); }

    void paste(const QString &how);
};

void ClassicInputTest::keysSelectFromNoSelection_data()
{
    // With nothing selected, the three upward keys all land on row 0 and End lands on row 12.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("Up") << int(Qt::Key_Up) << int(EUR);
    QTest::newRow("Home") << int(Qt::Key_Home) << int(EUR);
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << int(EUR);
    QTest::newRow("End") << int(Qt::Key_End) << int(PTE);
}

void ClassicInputTest::keysSelectFromNoSelection()
{
    QFETCH(int, key);
    QFETCH(int, row);
    // Taken before the key is pressed, as the last check needs the picture without a selection to
    // compare with.
    const QImage empty = flag1();
    w->ListBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->ListBox1, Qt::Key(key));
    QCOMPARE(w->ListBox1->selectedRow(), row);
    QVERIFY2(window->SourceChosen, "the click handler ran");
    QVERIFY(flag1() != empty);
}

void ClassicInputTest::onlyTheLeftButtonSelects_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void ClassicInputTest::onlyTheLeftButtonSelects()
{
    QFETCH(int, button);
    clickListRow(w->ListBox1, DEM, {}, Qt::MouseButton(button));
    // A selectedRow() equal to count(), one past the last row, means that nothing is selected.
    QCOMPARE(w->ListBox1->selectedRow(), w->ListBox1->count());
    QVERIFY(!window->SourceChosen);

    // The second half starts from a real selection: the left button picks row 3, and the other
    // button on row 9 must neither move nor clear it.
    clickListRow(w->ListBox1, DEM);
    clickListRow(w->ListBox1, ITL, {}, Qt::MouseButton(button));
    QCOMPARE(w->ListBox1->selectedRow(), int(DEM));
}

void ClassicInputTest::capitalLetterPressesButton_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // Both rows send the same key and the same text. They differ in the modifier alone, because
    // Caps Lock gives a capital letter without Shift being held.
    QTest::newRow("Shift+B") << int(Qt::ShiftModifier) << "B";
    QTest::newRow("B with Caps Lock") << int(Qt::NoModifier) << "B";
}

void ClassicInputTest::capitalLetterPressesButton()
{
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    convert("100", DEM, EUR);
    // The result is emptied after a first conversion, so the text can only come back if the key
    // press makes the program convert again.
    w->eErgebnis->setText(QString());
    QWidget *focused = w->RundenCheck;
    focused->setFocus();
    // The event is built by hand because QTest::keyClick() derives the text from the key and would
    // send a small "b" when there is no modifier.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(focused, &press);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
}

// Pastes into eBetrag in the way named by `how`: "keys", "menu", or anything else for the middle
// button. A QVERIFY that fails here leaves only this method; the caller still goes on to compare
// the text.
void ClassicInputTest::paste(const QString &how)
{
    if (how == "keys") {
        QTest::keyClick(w->eBetrag, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "menu") {
        QVERIFY(triggerContextMenu(w->eBetrag, QStringLiteral("Einf&ügen")));
    } else {
        const QRect text = w->eBetrag->rect();
        // Clicks two pixels from the right edge, beyond the short texts of the test rows, so that
        // the cursor goes to the end of the text before the paste.
        QTest::mouseClick(w->eBetrag, Qt::MiddleButton, {}, QPoint(text.right() - 2, text.center().y()));
    }
}

void ClassicInputTest::pasteKeepsTheFirstLine_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // The expected texts follow two rules: the paste ends at the first line break, and what
    // remains is cut to the room left in the field. In the last row ten characters are there
    // already, so of "123456789" only "12345" still fits, which makes 15.
    for (const char *how : {"keys", "menu", "middle button"}) {
        QTest::addRow("%s: spreadsheet cell", how) << how << "" << 0 << "100\r\n" << "100";
        QTest::addRow("%s: two lines", how) << how << "" << 0 << "100\n200" << "100";
        // The middle button pastes where it clicks, at the end here.
        if (QByteArray(how) != "middle button")
            QTest::addRow("%s: into the middle", how) << how << "1234" << 2 << "7\r\n8" << "127" "34";
        QTest::addRow("%s: at the limit", how) << how << "123456789012" << 12 << "3\r\n45" << "1234567890123";
        QTest::addRow("%s: line longer than the room", how) << how << "1234567890" << 10 << "123456789\r\n"
                                                            << "123456789012345";
    }
}

void ClassicInputTest::pasteKeepsTheFirstLine()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The middle button pastes the selection, a buffer of its own beside the clipboard that not
    // every platform has.
    const QClipboard::Mode mode = how == "middle button" ? QClipboard::Selection : QClipboard::Clipboard;
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        QSKIP("this platform has no selection to paste");
    w->eBetrag->setText(before);
    w->eBetrag->setFocus();
    w->eBetrag->setCursorPosition(cursor);
    clipboard->setText(pasted, mode);
    paste(how);
    QCOMPARE(w->eBetrag->text(), after);
}

void ClassicInputTest::undoTakesBackTheLastEditOnly_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+Z") << "keys";
    QTest::newRow("context menu") << "menu";
}

void ClassicInputTest::undoTakesBackTheLastEditOnly()
{
    QFETCH(QString, how);
    // The QVERIFY in here returns from the lambda alone. The comparison after each call is what
    // then ends the test.
    auto undo = [&] {
        if (how == "keys")
            QTest::keyClick(w->eBetrag, Qt::Key_Z, Qt::ControlModifier);
        else
            QVERIFY(triggerContextMenu(w->eBetrag, QStringLiteral("&Rückgängig")));
    };
    w->eBetrag->setFocus();
    // Typing "12", Backspace and "50" leaves "150". The first undo takes back "50" as one edit and
    // gives "1", the second takes back the undo itself and gives "150", and the third gives "1"
    // again. The text thus swaps between two states and never gets back to "12".
    QTest::keyClicks(w->eBetrag, "12");
    QTest::keyClick(w->eBetrag, Qt::Key_Backspace);
    QTest::keyClicks(w->eBetrag, "50");
    QCOMPARE(w->eBetrag->text(), QStringLiteral("150"));
    undo();
    QCOMPARE(w->eBetrag->text(), QStringLiteral("1"));
    undo();
    QCOMPARE(w->eBetrag->text(), QStringLiteral("150"));
    undo();
    QCOMPARE(w->eBetrag->text(), QStringLiteral("1"));

    // Thousands of edits later there is still just the one to take back.
    for (int i = 0; i < 2000; ++i)
        QTest::keyClick(w->eBetrag, i % 2 ? Qt::Key_Backspace : Qt::Key_5);
    // The loop ends with a Backspace at i = 1999, so the field holds "1" again. The 7 makes it
    // "17", and the undo must remove just that digit.
    QTest::keyClick(w->eBetrag, Qt::Key_7);
    undo();
    QCOMPARE(w->eBetrag->text(), QStringLiteral("1"));
    QVERIFY2(!w->eBetrag->isUndoAvailable() && !w->eBetrag->isRedoAvailable(), "the field keeps no history of its own");
}

void ClassicInputTest::longResultShowsItsBeginning()
{
    convert("999999999999999", EUR, ITL);
    const QString result = w->eErgebnis->text();
    // A precondition of the test: if the result fitted into the field, its beginning would be
    // visible whatever the cursor did.
    QVERIFY2(w->eErgebnis->fontMetrics().horizontalAdvance(result) > w->eErgebnis->width(), qPrintable(result));
    QCOMPARE(w->eErgebnis->cursorPosition(), 0);
    // Copying must take the whole result, the hidden part included, without scrolling the field to
    // its end.
    QTest::mouseClick(w->ToClipBoard, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), result);
    QCOMPARE(w->eErgebnis->cursorPosition(), 0);
}

void ClassicInputTest::resultSelectionShowsOnlyWithFocus()
{
    convert("100", DEM, EUR);
    // The colours to look for come from the application's palette, so the check holds even if the
    // field hides its selection by changing its own palette.
    const QPalette highlight = QApplication::palette();
    QTest::mouseClick(w->ToClipBoard, Qt::LeftButton);
    // First shows that there is a selection, since otherwise the missing highlight below would
    // prove nothing.
    QCOMPARE(w->eErgebnis->selectedText(), QStringLiteral("51.1292 EUR"));
    QVERIFY(!showsHighlight(w->eErgebnis->grab().toImage(), highlight));

    w->eErgebnis->setFocus(Qt::TabFocusReason);
    QVERIFY2(showsHighlight(w->eErgebnis->grab().toImage(), highlight), "shown again with the focus");
}

void ClassicInputTest::fieldsTakeNoDrops()
{
    CreateProgramWindows(*window);
    auto *memo = Hilfe->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    // The viewport is checked as well as the memo, because in a scroll area it is the viewport
    // that lies under the mouse and receives the drops.
    for (QWidget *field : {static_cast<QWidget *>(w->eBetrag), static_cast<QWidget *>(w->eErgebnis),
                           static_cast<QWidget *>(memo), memo->viewport()})
        QVERIFY2(!field->acceptDrops(), qPrintable(field->objectName()));
}

void ClassicInputTest::memoTextCannotBeDraggedAway()
{
    CreateProgramWindows(*window);
    Hilfe->show();
    QVERIFY(QTest::qWaitForWindowExposed(Hilfe));
    auto *memo = Hilfe->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    memo->setFocus();
    QTextCursor inFirstLine = memo->textCursor();
    inFirstLine.setPosition(2); // "An|leitung:"
    // A point in the viewport's coordinates, near the third character. Once everything is selected
    // it lies inside the selection, which is where a drag would begin.
    const QPoint from = memo->cursorRect(inFirstLine).center();
    memo->selectAll();
    QWidget *viewport = memo->viewport();

    // A drag that Qt would start runs its own loop; it is watched and ended.
    bool dragged = false;
    // A timer still fires inside the nested loop of a drag, where the code after the mouse events
    // would not be reached. Without it, a drag that started would hang the test instead of failing
    // it.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, memo, [&] {
        // A QDrag is a child of the widget it was started from, which may be the memo or its
        // viewport.
        if (memo->findChild<QDrag *>() || viewport->findChild<QDrag *>()) {
            dragged = true;
            QTest::keyClick(memo, Qt::Key_Escape);
        }
    });
    watcher.start(20);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 3 pixels go 30 to the right, well beyond Qt's default drag distance of 10,
        // and only 2 down, which keeps the mouse in the first line. The events are built by hand
        // so that they carry the left button as held.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(3 * step, 2), viewport->mapToGlobal(from + QPoint(3 * step, 2)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(30, 2));
    // Gives the watcher, which fires every 20 ms, time to notice a drag that starts late.
    QTest::qWait(50);
    watcher.stop();
    QVERIFY2(!dragged, "a drag started");
    // The press starts a new selection, within the first line.
    const QString selected = memo->textCursor().selectedText();
    // Had the press kept the old selection, this would be the whole text of the memo, which
    // "Anleitung:" does not contain.
    QVERIFY2(!selected.isEmpty() && QStringLiteral("Anleitung:").contains(selected), qPrintable(selected));
    Hilfe->hide();
}

void ClassicInputTest::memoSelectionShowsOnlyWithFocus()
{
    CreateProgramWindows(*window);
    Hilfe->show();
    Hilfe->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Hilfe));
    auto *memo = Hilfe->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    const QPalette highlight = QApplication::palette();
    memo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(memo->hasFocus());
    memo->selectAll();
    // Shows that the highlight can be found at all while the memo has the focus, so that its
    // absence below means something.
    QVERIFY(showsHighlight(memo->viewport()->grab().toImage(), highlight));
    Hilfe->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->setFocus(Qt::TabFocusReason);
    // The selection itself must survive the loss of the focus; only its painting goes away.
    QVERIFY(memo->textCursor().hasSelection());
    QVERIFY(!showsHighlight(memo->viewport()->grab().toImage(), highlight));
    Hilfe->hide();
}

SORVANI_WIDGET_TEST(ClassicInputTest)

#include "ClassicInputTest.moc"
