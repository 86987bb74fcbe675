// SPDX-License-Identifier: MIT
#include "Monkey.h"

#include "AmountTexts.h"
#include "ConvertAmount.h"
#include "CurrencyListBox.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int LoggedActions = 25;
// Not a pace: only how long a busy machine may take before the step fails.
constexpr int ActivationLimitMs = 60000;

QString shown(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() < 0x20 ? QString("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return '"' + out + '"';
}

// The text a key for `character` carries, and its key code.
Qt::Key keyFor(const QString &character)
{
    const char16_t first = character.at(0).unicode();
    if (character.size() > 1 || first < 0x20 || (first >= 0x7F && first < 0xA0))
        return Qt::Key_unknown;
    return Qt::Key(QChar(first).toUpper().unicode());
}

// What QLineEdit accepts as typed text: printable characters, formatting
// characters (such as the soft hyphen), private use and pairs of surrogates;
// no control characters.
bool typable(const QString &character)
{
    const char32_t code = character.toUcs4().at(0);
    const QChar::Category category = QChar::category(code);
    return QChar::isPrint(code) || category == QChar::Other_Format || category == QChar::Other_PrivateUse;
}

// Code points one by one, a surrogate pair staying together.
QStringList characters(const QString &text)
{
    QStringList list;
    for (qsizetype i = 0; i < text.size(); ++i) {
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

Monkey::Monkey(uint64_t seed, const MainWindowControls &controls)
    : m_dice(seed),
      m_answererDice(~seed),
      m_w(controls),
      m_flags(controls.window->devicePixelRatioF()),
      m_answerer(m_answererDice, controls),
      m_trace(std::getenv("SORVANI_MONKEY_TRACE") != nullptr)
{
}

bool Monkey::step()
{
    m_press = Press::None;
    m_answerer.arm();
    act();
    const std::vector<DialogKind> seen = m_answerer.disarm();
    // A user looks before the next action: the window system's pending
    // events (activation after a dialog) arrive meanwhile. However long that
    // takes, the next action starts from the same state: the window active
    // again, or the step fails below.
    QCoreApplication::processEvents();
    (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == m_w.window; }, ActivationLimitMs);
    log(m_answerer.howClosed().isEmpty() ? m_action : m_action + " (dialog closed by " + m_answerer.howClosed() + ")");

    std::vector<DialogKind> due;
    switch (m_press) {
    case Press::Berechnen: {
        ++m_counts.conversions;
        if (m_pressedSource == ExpectedWindow::NoRow || m_pressedTarget == ExpectedWindow::NoRow) {
            m_failure = QStringLiteral("Berechnen could be pressed before both lists were used");
            return false;
        }
        const QByteArray amount = m_pressedAmount.toUtf8();
        const sorvani::ConversionOutcome outcome = sorvani::ConvertAmount(
            std::string_view(amount.constData(), size_t(amount.size())), m_pressedSource, m_pressedTarget,
            m_pressedDecimals);
        if (outcome.ok()) {
            m_expected.result = QString::fromUtf8(outcome.text());
            ++m_counts.results;
        } else if (outcome.failure() == sorvani::ConversionFailure::InvalidAmount) {
            m_expected.result.clear();
            due.push_back(DialogKind::AmountWarning);
            ++m_counts.warnings;
        } else {
            due.push_back(DialogKind::ErrorBox); // the result stays as it was
            ++m_counts.overflows;
        }
        break;
    }
    case Press::ToClipBoard:
        m_expected.clipboard = m_expected.result;
        ++m_counts.copies;
        break;
    case Press::About:
        due.push_back(DialogKind::About);
        ++m_counts.abouts;
        break;
    case Press::Help:
        due.push_back(DialogKind::Help);
        ++m_counts.helps;
        break;
    case Press::None:
        break;
    }

    if (!m_answerer.problem().isEmpty()) {
        m_failure = m_answerer.problem();
        return false;
    }
    if (seen != due) {
        QStringList seenNames, dueNames;
        for (DialogKind kind : seen)
            seenNames << DialogName(kind);
        for (DialogKind kind : due)
            dueNames << DialogName(kind);
        m_failure = "dialogs shown: [" + seenNames.join(", ") + "] where [" + dueNames.join(", ") + "] were due";
        return false;
    }
    m_failure = m_expected.differences(m_w, m_flags);
    return m_failure.isEmpty();
}

void Monkey::log(const QString &action)
{
    if (m_trace)
        std::fprintf(stderr, "%s\n", qUtf8Printable(action));
    m_log << action;
    if (m_log.size() > LoggedActions)
        m_log.removeFirst();
}

void Monkey::act()
{
    struct Action {
        int weight;
        void (Monkey::*run)();
    };
    static constexpr Action Actions[] = {
        {18, &Monkey::typeAmount}, {5, &Monkey::pasteText},     {2, &Monkey::copyAmount},
        {16, &Monkey::clickRow},   {2, &Monkey::clickBelowRows}, {9, &Monkey::keysInList},
        {3, &Monkey::letterInList}, {6, &Monkey::toggleRounding}, {8, &Monkey::pressEnter},
        {12, &Monkey::clickButton}, {6, &Monkey::accelerator},  {4, &Monkey::letterOnButton},
        {2, &Monkey::spaceOnButton}, {4, &Monkey::tabAround},   {2, &Monkey::escape},
    };
    int total = 0;
    for (const Action &action : Actions)
        total += action.weight;
    int roll = m_dice.below(total);
    for (const Action &action : Actions) {
        if ((roll -= action.weight) < 0) {
            (this->*action.run)();
            return;
        }
    }
}

void Monkey::expectPress(Press press)
{
    m_press = press;
    m_pressedAmount = m_expected.amount;
    m_pressedSource = m_expected.sourceRow;
    m_pressedTarget = m_expected.targetRow;
    m_pressedDecimals = m_expected.rounding ? 2 : 4;
}

Monkey::Press Monkey::pressOf(QWidget *widget) const
{
    if (!widget || !widget->isEnabled())
        return Press::None;
    if (widget == m_w.Berechnen)
        return Press::Berechnen;
    if (widget == m_w.ToClipBoard)
        return Press::ToClipBoard;
    if (widget == m_w.BitBtn2)
        return Press::About;
    if (widget == m_w.BitBtn3)
        return Press::Help;
    return Press::None;
}

QWidget *Monkey::focusSomewhere(bool buttonsOnly)
{
    QList<QWidget *> candidates{m_w.RundenCheck};
    if (!buttonsOnly)
        candidates << m_w.eBetrag << m_w.eErgebnis << m_w.ListBox1 << m_w.ListBox2;
    // Not BitBtn1: a key on it would close the window.
    for (QWidget *button : {static_cast<QWidget *>(m_w.Berechnen), static_cast<QWidget *>(m_w.ToClipBoard),
                            static_cast<QWidget *>(m_w.BitBtn2), static_cast<QWidget *>(m_w.BitBtn3)}) {
        if (button->isEnabled())
            candidates << button;
    }
    QWidget *chosen = candidates.at(m_dice.below(int(candidates.size())));
    chosen->setFocus(Qt::TabFocusReason);
    return chosen;
}

CurrencyListBox *Monkey::anyList() { return m_dice.chance(50) ? m_w.ListBox1 : m_w.ListBox2; }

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
    if (m_dice.chance(50))
        QTest::mouseClick(m_w.eBetrag, Qt::LeftButton, {}, QPoint(m_dice.between(2, m_w.eBetrag->width() - 3), m_w.eBetrag->height() / 2));
    else
        m_w.eBetrag->setFocus(Qt::TabFocusReason);

    const bool replace = m_dice.chance(70);
    if (replace) {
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
        if (typable(character))
            arrives += character.left(qsizetype(sorvani::MaxAmountLength) - arrives.size());
    }
    m_expected.amount = replace ? arrives : m_w.eBetrag->text();
    m_action = QStringLiteral("type ") + shown(text) + (replace ? " over eBetrag" : " into eBetrag");

    if (m_dice.chance(10)) {
        const int erased = m_dice.between(1, 3);
        for (int i = 0; i < erased; ++i)
            QTest::keyClick(m_w.eBetrag, Qt::Key_Backspace);
        m_expected.amount = m_w.eBetrag->text();
        m_action += QString(", %1 x Backspace").arg(erased);
    }
}

void Monkey::pasteText()
{
    QString text = RandomAmountText(m_dice);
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
    if (!m_expected.amount.isEmpty())
        m_expected.clipboard = m_expected.amount;
    m_action = QStringLiteral("select and copy eBetrag");
}

void Monkey::clickRow()
{
    CurrencyListBox *list = anyList();
    const int row = m_dice.below(list->count());
    const Qt::KeyboardModifiers modifiers = m_dice.chance(70) ? Qt::NoModifier : m_dice.pick({Qt::ControlModifier, Qt::ShiftModifier});
    clickListRow(list, row, modifiers);
    (list == m_w.ListBox1 ? m_expected.sourceRow : m_expected.targetRow) = row;
    m_action = QString("click row %1 of %2%3").arg(row).arg(list->objectName(), modifiers ? " with " + keyName(Qt::Key(0), modifiers) : QString());
}

void Monkey::clickBelowRows()
{
    CurrencyListBox *list = anyList();
    const int lastRowEnd = list->visualItemRect(list->item(list->count() - 1)).bottom() + 1;
    const int height = list->viewport()->height();
    m_action = "click below the rows of " + list->objectName();
    if (lastRowEnd >= height)
        return; // no room below the rows
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(m_dice.between(1, list->viewport()->width() - 2), m_dice.between(lastRowEnd, height - 1)));
}

void Monkey::keysInList()
{
    CurrencyListBox *list = anyList();
    int &row = list == m_w.ListBox1 ? m_expected.sourceRow : m_expected.targetRow;
    list->setFocus(Qt::TabFocusReason);
    QStringList keys;
    const int count = m_dice.between(1, 4);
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
        QTest::mouseClick(m_w.RundenCheck, Qt::LeftButton, {}, QPoint(8, m_w.RundenCheck->height() / 2));
        m_action = QStringLiteral("click RundenCheck");
    } else {
        m_w.RundenCheck->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_w.RundenCheck, Qt::Key_Space);
        m_action = QStringLiteral("Space on RundenCheck");
    }
    m_expected.rounding = !m_expected.rounding;
}

void Monkey::pressEnter()
{
    QWidget *focus = focusSomewhere(false);
    const Qt::Key key = m_dice.chance(70) ? Qt::Key_Return : Qt::Key_Enter;
    // A focused button takes Enter; anywhere else it presses the default button, while that is enabled.
    const bool onButton = qobject_cast<QPushButton *>(focus) != nullptr;
    expectPress(pressOf(onButton ? focus : m_w.Berechnen));
    QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    m_action = keyName(key) + " on " + focus->objectName();
}

void Monkey::clickButton()
{
    const int roll = m_dice.below(100);
    QPushButton *button = roll < 50 ? m_w.Berechnen : roll < 75 ? m_w.ToClipBoard : roll < 88 ? m_w.BitBtn2 : m_w.BitBtn3;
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
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.eBetrag;
    expectPress(pressOf(chosen.button));
    QTest::keyClick(focus, chosen.key, Qt::AltModifier);
    m_action = keyName(chosen.key, Qt::AltModifier) + " on " + focus->objectName();
}

void Monkey::letterOnButton()
{
    QWidget *focus = focusSomewhere(true);
    const char letter = m_dice.pick({'b', 'z', 'a', 'h', 'B', 'Z', 'x', '5'});
    QWidget *button = nullptr;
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
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.window;
        QTest::keyClick(focus, Qt::Key_Tab, modifiers);
    }
    m_action = QString("%1 x %2").arg(count).arg(keyName(Qt::Key_Tab, modifiers));
}

void Monkey::escape()
{
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_w.window;
    QTest::keyClick(focus, Qt::Key_Escape);
    m_action = "Esc on " + focus->objectName();
}
