// SPDX-License-Identifier: MIT
// The monkey's steps: one action (MonkeyActions.cpp), the dialogs it opens
// answered, and the window compared with what it must show.
#include "Monkey.h"

#include "ConvertAmount.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Each step draws one weighted action, runs it with the dialog answerer armed, and then works out
// which dialogs and changes were due. The actions record their effects in m_expected and, through
// expectPress(), the inputs at the moment of a press. From these step() predicts the outcome by
// calling ConvertAmount itself. Dialog problems are judged first, then the list of dialogs, and
// the window's contents last.
constexpr int LoggedActions = 25;
// Not a pace: only how long a busy machine may take before the step fails.
constexpr int ActivationLimitMs = 60000;

} // namespace

// The complemented seed gives the answerer a different sequence that still follows from the one
// seed. m_answerer keeps a reference to m_answererDice, which must therefore stay declared before
// it. For the trace only the presence of the variable counts, not its value.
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
    // Cleared first, because an action that presses nothing does not call expectPress() and would
    // otherwise inherit the last step's press.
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
    // Logged before any check can return, so that the failing action is the last one in
    // recentActions().
    log(m_answerer.howClosed().isEmpty() ? m_action : m_action + " (dialog closed by " + m_answerer.howClosed() + ")");

    std::vector<DialogKind> due;
    switch (m_press) {
    case Press::Berechnen: {
        ++m_counts.conversions;
        // pressOf() yields Berechnen only for an enabled button, so a missing row here means that
        // the button was enabled too early.
        if (m_pressedSource == ExpectedWindow::NoRow || m_pressedTarget == ExpectedWindow::NoRow) {
            m_failure = QStringLiteral("Berechnen could be pressed before both lists were used");
            return false;
        }
        // Must stay a named variable: the string_view below only points into its bytes.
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
    // Number and order must both match. A warning shown where an overflow was due reads "dialogs
    // shown: [warning] where [error box] were due".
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
    // The weights are relative and add up to 99 here. Changing one, or the order, changes what
    // every seed plays.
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
        // Takes weights off the roll until it drops below zero. A roll of 20 leaves 2 after
        // typeAmount's 18, then -3 after pasteText's 5, so pasteText runs.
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

// A disabled button, a null pointer or another widget gives Press::None, so callers can pass
// whatever they are about to hit.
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
