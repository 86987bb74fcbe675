// SPDX-License-Identifier: MIT
// The monkey's actions: each draws what it does from the dice, does it as a
// user would, and notes what the window must show afterwards.
#include "Monkey.h"

#include "AmountTexts.h"
#include "ConvertAmount.h"
#include "controls/CurrencyListBox.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {

// Each action draws its choices, sends the events, and leaves a description in m_action and the
// consequences in m_expected. Where the outcome follows from the input it is calculated; where the
// line edit's editing or the list's own navigation decides, it is taken from the widget
// afterwards. Actions that may press a button call expectPress() before the event, because step()
// later judges the press by the values noted then. The order of the draws is part of what a seed
// means, so an added or moved draw changes the rest of the run.
QString shown(const QString &text)
{
    QString out;
    // Makes control characters readable in the log: a tab, U+0009, becomes \x09.
    for (QChar c : text)
        out += c.unicode() < 0x20 ? QString("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return '"' + out + '"';
}

// The text a key for `character` carries, and its key code.
Qt::Key keyFor(const QString &character)
{
    const char16_t first = character.at(0).unicode();
    // Surrogate pairs and control characters have no key code of their own; they travel only as
    // the event's text.
    if (character.size() > 1 || first < 0x20 || (first >= 0x7F && first < 0xA0))
        return Qt::Key_unknown;
    // Qt's codes for letter keys are those of the capitals, so 'a' (0x61) becomes 0x41, which is
    // Qt::Key_A.
    return Qt::Key(QChar(first).toUpper().unicode());
}

// What QLineEdit accepts as typed text: printable characters, formatting
// characters (such as the soft hyphen), private use and pairs of surrogates;
// no control characters.
bool typable(const QString &character)
{
    // Needs a text that is not empty. A surrogate pair is judged as the one code point it forms.
    const char32_t code = character.toUcs4().at(0);
    const QChar::Category category = QChar::category(code);
    return QChar::isPrint(code) || category == QChar::Other_Format || category == QChar::Other_PrivateUse;
}

// Code points one by one, a surrogate pair staying together.
QStringList characters(const QString &text)
{
    QStringList list;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The i++ inside the call steps over the second half of the pair; mid() still gets the old
        // index. A high surrogate at the very end stands alone.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            list << text.mid(i++, 2);
        else
            list << text.mid(i, 1);
    }
    return list;
}

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    return QKeySequence(int(key) | int(modifiers)).toString();
}

} // namespace

QWidget *Monkey::focusSomewhere(bool buttonsOnly)
{
    // The check box is in the list unconditionally, so there is always something to choose from.
    QList<QWidget *> candidates{m_w.RundenCheck};
    if (!buttonsOnly)
        candidates << m_w.eBetrag << m_w.eErgebnis << m_w.ListBox1 << m_w.ListBox2;
    // Not BitBtn1: a key on it would close the window.
    for (QWidget *button : {static_cast<QWidget *>(m_w.Berechnen), static_cast<QWidget *>(m_w.ToClipBoard),
                            static_cast<QWidget *>(m_w.BitBtn2), static_cast<QWidget *>(m_w.BitBtn3)}) {
        // A disabled button cannot take the focus, and the key would then go to a widget that a
        // user could not have reached.
        if (button->isEnabled())
            candidates << button;
    }
    QWidget *chosen = candidates.at(m_dice.below(int(candidates.size())));
    chosen->setFocus(Qt::TabFocusReason);
    return chosen;
}

CurrencyListBox *Monkey::anyList() { return m_dice.chance(50) ? m_w.ListBox1 : m_w.ListBox2; }

// Reads both lists, although the key went to only one of them. A selectedRow() equal to count()
// means that nothing is selected and becomes NoRow.
void Monkey::adoptSelection()
{
    auto row = [](CurrencyListBox *list) {
        return list->selectedRow() == list->count() ? ExpectedWindow::NoRow : list->selectedRow();
    };
    m_expected.sourceRow = row(m_w.ListBox1);
    m_expected.targetRow = row(m_w.ListBox2);
}

void Monkey::typeAmount()
{
    const QString text = RandomAmountText(m_dice);
    // The click lands at least two pixels inside either end, so the cursor may start anywhere in
    // the text.
    if (m_dice.chance(50))
        QTest::mouseClick(m_w.eBetrag, Qt::LeftButton, {}, QPoint(m_dice.between(2, m_w.eBetrag->width() - 3), m_w.eBetrag->height() / 2));
    else
        m_w.eBetrag->setFocus(Qt::TabFocusReason);

    const bool replace = m_dice.chance(70);
    if (replace) {
        // Emptying the field first is what makes the result predictable without asking the field.
        QTest::keyClick(m_w.eBetrag, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_w.eBetrag, Qt::Key_Delete);
    } else {
        QTest::keyClick(m_w.eBetrag, m_dice.pick({Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right}));
    }
    // Typed into an emptied field, the characters that a line edit takes
    // from the keyboard arrive, as many UTF-16 units as the field has room
    // for (QLineEdit cuts a pair of surrogates in two for the last place).
    // Otherwise the field's editing decides.
    QString arrives;
    for (const QString &character : characters(text)) {
        QTest::sendKeyEvent(QTest::Click, m_w.eBetrag, keyFor(character), character, Qt::NoModifier);
        // The room left falls to 0 but never below it, because left() cuts each addition to fit.
        // That matters, since left() with a negative count would return the whole character.
        if (typable(character))
            arrives += character.left(qsizetype(sorvani::MaxAmountLength) - arrives.size());
    }
    m_expected.amount = replace ? arrives : m_w.eBetrag->text();
    m_action = QStringLiteral("type ") + shown(text) + (replace ? " over eBetrag" : " into eBetrag");

    if (m_dice.chance(10)) {
        const int erased = m_dice.between(1, 3);
        for (int i = 0; i < erased; ++i)
            QTest::keyClick(m_w.eBetrag, Qt::Key_Backspace);
        // Read back, because how much one Backspace removes, for instance of a surrogate pair, is
        // up to the line edit.
        m_expected.amount = m_w.eBetrag->text();
        m_action += QString(", %1 x Backspace").arg(erased);
    }
}

void Monkey::pasteText()
{
    QString text = RandomAmountText(m_dice);
    // Of 100 pastes about 40 join two texts or more, and about 16 join three or more.
    while (m_dice.chance(40))
        text += RandomAmountText(m_dice); // longer than the field, often
    QGuiApplication::clipboard()->setText(text);
    m_expected.clipboard = text;
    m_w.eBetrag->setFocus(Qt::TabFocusReason);
    const bool replace = m_dice.chance(60);
    if (replace)
        QTest::keyClick(m_w.eBetrag, Qt::Key_A, Qt::ControlModifier);
    if (m_dice.chance(80))
        QTest::keyClick(m_w.eBetrag, Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(m_w.eBetrag, Qt::Key_Insert, Qt::ShiftModifier);
    m_expected.amount = m_w.eBetrag->text(); // at most MaxAmountLength characters, as checked after every step
    m_action = QStringLiteral("paste ") + shown(text) + (replace ? " over eBetrag" : " into eBetrag");
}

void Monkey::copyAmount()
{
    m_w.eBetrag->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_w.eBetrag, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_w.eBetrag, Qt::Key_C, Qt::ControlModifier);
    // With nothing selected Ctrl+C leaves the clipboard alone, so an empty amount must not replace
    // the expected text.
    if (!m_expected.amount.isEmpty())
        m_expected.clipboard = m_expected.amount;
    m_action = QStringLiteral("select and copy eBetrag");
}

void Monkey::clickRow()
{
    CurrencyListBox *list = anyList();
    const int row = m_dice.below(list->count());
    // The modifiers must make no difference: the clicked row is expected to be selected even after
    // a Ctrl click on a row that already was.
    const Qt::KeyboardModifiers modifiers = m_dice.chance(70) ? Qt::NoModifier : m_dice.pick({Qt::ControlModifier, Qt::ShiftModifier});
    clickListRow(list, row, modifiers);
    (list == m_w.ListBox1 ? m_expected.sourceRow : m_expected.targetRow) = row;
    m_action = QString("click row %1 of %2%3").arg(row).arg(list->objectName(), modifiers ? " with " + keyName(Qt::Key(0), modifiers) : QString());
}

void Monkey::clickBelowRows()
{
    CurrencyListBox *list = anyList();
    // QRect::bottom() is the last pixel inside the rectangle, so one more is the first pixel below
    // it. If the last row ends at 194 in a viewport 200 high, clicks fall between 195 and 199.
    const int lastRowEnd = list->visualItemRect(list->item(list->count() - 1)).bottom() + 1;
    const int height = list->viewport()->height();
    // Set before the early return, so that the log does not repeat the previous action's text when
    // there is no room to click.
    m_action = "click below the rows of " + list->objectName();
    if (lastRowEnd >= height)
        return; // no room below the rows
    // m_expected stays as it is, so a click here that changes a selection fails the step.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(m_dice.between(1, list->viewport()->width() - 2), m_dice.between(lastRowEnd, height - 1)));
}

void Monkey::keysInList()
{
    CurrencyListBox *list = anyList();
    // A reference into m_expected, so that a row stored by adoptSelection() is what the next key
    // in the loop starts from.
    int &row = list == m_w.ListBox1 ? m_expected.sourceRow : m_expected.targetRow;
    list->setFocus(Qt::TabFocusReason);
    QStringList keys;
    const int count = m_dice.between(1, 4);
    // The expectation is brought up to date after each key, because the next one builds on it. Up
    // on row 0 and Down on the last row stay where they are, hence the limits.
    for (int i = 0; i < count; ++i) {
        const Qt::Key key = m_dice.pick({Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown});
        QTest::keyClick(list, key);
        keys << keyName(key);
        // From a selected row the arrows, Home and End are certain; the rest follows the list.
        if (row == ExpectedWindow::NoRow || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            adoptSelection();
        else if (key == Qt::Key_Up)
            row = qMax(row - 1, 0);
        else if (key == Qt::Key_Down)
            row = qMin(row + 1, list->count() - 1);
        else
            row = key == Qt::Key_Home ? 0 : list->count() - 1;
    }
    m_action = keys.join(' ') + " in " + list->objectName();
}

void Monkey::letterInList()
{
    CurrencyListBox *list = anyList();
    list->setFocus(Qt::TabFocusReason);
    const char letter = m_dice.pick({'d', 'e', 'i', 'b', 'f', 'l', 'n', 'p', 'g', 'a', 'x', 'D', 'I'});
    // A letter starts a new search, as after a pause: main() makes the pause
    // that ends a search zero, and a list counts it in whole milliseconds.
    QThread::msleep(2);
    QTest::keyClick(list, letter);
    adoptSelection(); // the list's search by first letters
    m_action = QString("type '%1' in %2").arg(letter).arg(list->objectName());
}

void Monkey::toggleRounding()
{
    if (m_dice.chance(60)) {
        // A check box reacts on its indicator and label only. The default point, the centre of the
        // widget, could lie beyond the end of the text.
        QTest::mouseClick(m_w.RundenCheck, Qt::LeftButton, {}, QPoint(8, m_w.RundenCheck->height() / 2));
        m_action = QStringLiteral("click RundenCheck");
    } else {
        m_w.RundenCheck->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_w.RundenCheck, Qt::Key_Space);
        m_action = QStringLiteral("Space on RundenCheck");
    }
    // Either way toggles the box exactly once.
    m_expected.rounding = !m_expected.rounding;
}

void Monkey::pressEnter()
{
    QWidget *focus = focusSomewhere(false);
    const Qt::Key key = m_dice.chance(70) ? Qt::Key_Return : Qt::Key_Enter;
    // A focused button takes Enter; anywhere else it presses the default button, while that is enabled.
    const bool onButton = qobject_cast<QPushButton *>(focus) != nullptr;
    // While Berechnen is disabled pressOf() gives Press::None, and the same Enter must then do
    // nothing.
    expectPress(pressOf(onButton ? focus : m_w.Berechnen));
    // The Enter key of the numeric pad carries the keypad modifier, as on a real keyboard; Return
    // does not.
    QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    m_action = keyName(key) + " on " + focus->objectName();
}

void Monkey::clickButton()
{
    const int roll = m_dice.below(100);
    // Out of 100 rolls 50 go to Berechnen, 25 to ToClipBoard, 13 to BitBtn2 and 12 to BitBtn3.
    QPushButton *button = roll < 50 ? m_w.Berechnen : roll < 75 ? m_w.ToClipBoard : roll < 88 ? m_w.BitBtn2 : m_w.BitBtn3;
    // A disabled button is clicked all the same, with no press expected from it.
    expectPress(pressOf(button));
    QTest::mouseClick(button, Qt::LeftButton);
    m_action = "click " + button->objectName() + (button->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
}

void Monkey::accelerator()
{
    struct Accelerator {
        Qt::Key key;
        QPushButton *button;
    };
    const Accelerator accelerators[] = {
        {Qt::Key_B, m_w.Berechnen}, {Qt::Key_Z, m_w.ToClipBoard}, {Qt::Key_A, m_w.BitBtn2}, {Qt::Key_H, m_w.BitBtn3}};
    const Accelerator &chosen = accelerators[m_dice.below(4)];
    // The key event needs a receiver even when no widget has the focus.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.eBetrag;
    expectPress(pressOf(chosen.button));
    QTest::keyClick(focus, chosen.key, Qt::AltModifier);
    m_action = keyName(chosen.key, Qt::AltModifier) + " on " + focus->objectName();
}

void Monkey::letterOnButton()
{
    // Only the check box and buttons are candidates, so no text field or list can take the letter
    // as input.
    QWidget *focus = focusSomewhere(true);
    const char letter = m_dice.pick({'b', 'z', 'a', 'h', 'B', 'Z', 'x', '5'});
    QWidget *button = nullptr;
    // Capitals count like small letters. 'x' and '5' match no case, so button stays null and no
    // press is expected.
    switch (QChar(letter).toLower().unicode()) {
    case 'b': button = m_w.Berechnen; break;
    case 'z': button = m_w.ToClipBoard; break;
    case 'a': button = m_w.BitBtn2; break;
    case 'h': button = m_w.BitBtn3; break;
    }
    expectPress(pressOf(button));
    QTest::keyClick(focus, letter);
    m_action = QString("type '%1' on %2").arg(letter).arg(focus->objectName());
}

void Monkey::spaceOnButton()
{
    QWidget *focus = focusSomewhere(true);
    // Space toggles the check box instead of pressing a button, so m_press keeps the None that
    // step() set.
    if (focus == m_w.RundenCheck)
        m_expected.rounding = !m_expected.rounding;
    else
        expectPress(pressOf(focus));
    QTest::keyClick(focus, Qt::Key_Space);
    m_action = "Space on " + focus->objectName();
}

void Monkey::tabAround()
{
    const int count = m_dice.between(1, 5);
    const Qt::KeyboardModifiers modifiers = m_dice.chance(30) ? Qt::ShiftModifier : Qt::NoModifier;
    for (int i = 0; i < count; ++i) {
        // Looked up again for each Tab, since the one before may have moved the focus.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.window;
        QTest::keyClick(focus, Qt::Key_Tab, modifiers);
    }
    m_action = QString("%1 x %2").arg(count).arg(keyName(Qt::Key_Tab, modifiers));
}

// Notes neither a press nor a change, so a dialog or an altered field after Esc fails the step.
void Monkey::escape()
{
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.window;
    QTest::keyClick(focus, Qt::Key_Escape);
    m_action = "Esc on " + focus->objectName();
}
