// SPDX-License-Identifier: MIT
#include "controls/CurrencyListBox.h"
#include "MainWindowCase.h"
#include "Unit1.h"
#include "UserInput.h"
#include "WidgetTestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// The main window as assistive technology sees and drives it: roles, names,
// selections made through the accessible interfaces, announcements, the
// text of the edits. The change events that go with them need a real
// accessibility bridge; the tests beside this one listen to them
// (run_atspi_test.sh) and hear them with a real screen reader
// (run_orca_test.sh).

namespace {

// Works the main window through Qt's accessibility interfaces and compares what they report with
// the state of the widgets behind them. Selections are made by table row or item action and must
// count as the user's own, conversions are started by key and must be announced, and the edits are
// read and written through their text interfaces. The window comes from the base class
// MainWindowCase, and the enumerators here are the list rows that the tests select. A test with a
// _data twin runs once for each row of that twin.
enum Row { EUR = 0, DEM = 3 };

} // namespace

// Qt Test pairs a slot with its _data slot by name alone, so both must be renamed together or
// QFETCH finds no data. Q_OBJECT in a .cpp also needs the generated .moc included at the end.
class AccessibilityTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowIsAFrame();
    void controlsKeepTheirNames_data();
    void controlsKeepTheirNames();
    void listSelectionThroughAccessibilityIsTheUsers_data();
    void listSelectionThroughAccessibilityIsTheUsers();
    void programSelectionStaysSilent();
    void resultIsAnnouncedWhereverTheFocusIs_data();
    void resultIsAnnouncedWhereverTheFocusIs();
    void editsGiveTheirWholeTextAsOneRun_data();
    void editsGiveTheirWholeTextAsOneRun();
    void onlyTheAmountTakesTextFromAssistiveTechnology();
    void controlsHaveAccessibleNames();

private:
    // The tests pass 1 for the source list and 2 for the target list; anything but 1 gives the
    // second.
    CurrencyListBox *list(int which) const { return which == 1 ? w->ListBox1 : w->ListBox2; }
    void selectThroughAccessibility(CurrencyListBox *list, int row, const QString &how);
    // The label inside the window's notification, which must be showing.
    QString announced() const;
};

void AccessibilityTest::mainWindowIsAFrame()
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Haldovik Sorvani 1.2"));
    // A lower bound: added children do not fail the test, but fewer than thirteen do.
    QVERIFY(accessible->childCount() >= 13);
}

void AccessibilityTest::controlsKeepTheirNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("amount") << "eBetrag" << "Betrag";
    QTest::newRow("result") << "eErgebnis" << "Ergebnis";
    QTest::newRow("source list") << "ListBox1" << "Ausgangswährung";
    QTest::newRow("target list") << "ListBox2" << "Zielwährung";
    QTest::newRow("convert") << "Berechnen" << "Berechnen";
    QTest::newRow("rounding") << "RundenCheck" << "Runden auf 2 Stellen";
}

void AccessibilityTest::controlsKeepTheirNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    // findChild goes by objectName, so the control column must hold object names, not the spoken
    // ones.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window->findChild<QWidget *>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // The window must be the direct accessible parent; a container put between them would fail
    // here.
    QCOMPARE(accessible->parent()->object(), window.get());
}

// Selects a row by selectRow when how is "table", otherwise by an action of the row's first cell.
// QVERIFY returns from this helper only, so after a failure here the test is marked failed but the
// caller runs on to its next line.
void AccessibilityTest::selectThroughAccessibility(CurrencyListBox *list, int row, const QString &how)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
    QVERIFY(accessible && accessible->tableInterface());
    if (how == "table") {
        QVERIFY(accessible->tableInterface()->selectRow(row));
    } else {
        QAccessibleInterface *cell = accessible->tableInterface()->cellAt(row, 0);
        QVERIFY(cell && cell->actionInterface());
        const QStringList actions = cell->actionInterface()->actionNames();
        // Toggle is preferred and the first offered action is the fallback. value(0) yields an
        // empty string for an empty list, which the check below reports instead of indexing out of
        // range.
        const QString action = actions.contains(QAccessibleActionInterface::toggleAction())
                                   ? QAccessibleActionInterface::toggleAction()
                                   : actions.value(0);
        QVERIFY2(!action.isEmpty(), "the item offers no action");
        cell->actionInterface()->doAction(action);
    }
    // A screen reader's requests arrive from the event loop.
    QTest::qWait(10);
}

void AccessibilityTest::listSelectionThroughAccessibilityIsTheUsers_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("table row") << "table";
    QTest::newRow("item action") << "action";
}

void AccessibilityTest::listSelectionThroughAccessibilityIsTheUsers()
{
    QFETCH(QString, how);
    // Taken before any selection, as the later comparison needs the picture that belongs to no
    // chosen currency.
    const QImage empty = w->Icon1->pixmap().toImage();
    selectThroughAccessibility(list(1), DEM, how);
    QCOMPARE(list(1)->selectedRow(), int(DEM));
    // This flag tells a user's choice from the program's: programSelectionStaysSilent expects it
    // to stay false after setSelectedRow.
    QVERIFY(window->SourceChosen);
    QVERIFY(w->Icon1->pixmap().toImage() != empty);
    // With only the source chosen there is nothing to convert to, so the button must wait for the
    // target selection below.
    QVERIFY(!w->Berechnen->isEnabled());

    selectThroughAccessibility(list(2), EUR, how);
    QCOMPARE(list(2)->selectedRow(), int(EUR));
    QVERIFY(w->Berechnen->isEnabled());

    // Moves an existing selection from EUR to DEM. Both lists then stand on DEM, so the same
    // currency on both sides is accepted.
    selectThroughAccessibility(list(2), DEM, how);
    QCOMPARE(list(2)->selectedRow(), int(DEM));

    // Removing the selection is refused, as it is to mouse and keys.
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list(2))->tableInterface();
    // The table can be asked outright to unselect. An item has only its action, so the same action
    // is sent again to the row that is already selected. The selected row afterwards decides, not
    // a return value.
    if (how == "table")
        table->unselectRow(DEM);
    else
        selectThroughAccessibility(list(2), DEM, how); // the item's toggle
    // The table branch has not been through the event loop yet; without this wait a late removal
    // would go unnoticed.
    QTest::qWait(10);
    QCOMPARE(list(2)->selectedRow(), int(DEM));
}

void AccessibilityTest::programSelectionStaysSilent()
{
    list(1)->setSelectedRow(DEM);
    QTest::qWait(10);
    QCOMPARE(list(1)->selectedRow(), int(DEM));
    QVERIFY(!window->SourceChosen);
}

// Gives the announced text or, in parentheses, the first condition that failed, so that QCOMPARE
// in the caller prints the reason. The checks go from the outside in: role, visibility, links to
// the window, then the single label.
QString AccessibilityTest::announced() const
{
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window.get());
    // The notification is looked for as the last child, so a child appended after it would hide it
    // from this helper.
    QAccessibleInterface *notification = frame->child(frame->childCount() - 1);
    if (!notification || notification->role() != QAccessible::Notification)
        return QStringLiteral("(no notification)");
    if (notification->state().invisible)
        return QStringLiteral("(notification not showing)");
    // The link is checked in both directions, from child to parent and from parent to child,
    // because a client may walk the tree either way.
    if (notification->parent()->object() != window.get() || frame->indexOfChild(notification) != frame->childCount() - 1)
        return QStringLiteral("(notification not the window's child)");
    QAccessibleInterface *label = notification->childCount() == 1 ? notification->child(0) : nullptr;
    if (!label || label->role() != QAccessible::StaticText || label->parent()->object() != notification->object())
        return QStringLiteral("(no label in the notification)");
    return label->text(QAccessible::Name);
}

void AccessibilityTest::resultIsAnnouncedWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key and modifiers travel as int columns and are cast back to the Qt types when the key is
    // pressed.
    QTest::newRow("Space on the button") << "Berechnen" << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Enter in the amount") << "eBetrag" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Alt+B in the source list") << "ListBox1" << int(Qt::Key_B) << int(Qt::AltModifier);
}

void AccessibilityTest::resultIsAnnouncedWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    w->eBetrag->setText(QStringLiteral("100"));
    clickListRow(w->ListBox1, DEM);
    clickListRow(w->ListBox2, EUR);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window.get());
    // Both counts are taken before the first conversion, since the notification is expected to
    // appear with it and to add exactly one accessible child and no widget.
    const int children = frame->childCount();
    const qsizetype widgets = window->findChildren<QWidget *>().size();
    QWidget *focused = window->findChild<QWidget *>(focus);
    // Focus is set after the list clicks, so that it rests on the control under test when the key
    // arrives.
    focused->setFocus(Qt::TabFocusReason);

    press(*focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QCOMPARE(announced(), QStringLiteral("51.1292 EUR"));
    QCOMPARE(QApplication::focusWidget(), focused);
    // An accessible object only, no control: nothing to see, no tab stop.
    QCOMPARE(frame->childCount(), children + 1);
    QCOMPARE(window->findChildren<QWidget *>().size(), widgets);

    // The next result takes its place.
    w->RundenCheck->setChecked(true);
    // The same conversion with rounding on turns 51.1292 into 51.13. A changed text shows that the
    // second result was announced and not the first one read again.
    press(*focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(announced(), QStringLiteral("51.13 EUR"));
    QCOMPARE(frame->childCount(), children + 1);
}

void AccessibilityTest::editsGiveTheirWholeTextAsOneRun_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << "eBetrag" << "100";
    QTest::newRow("letters") << "eBetrag" << "abc";
    QTest::newRow("empty amount") << "eBetrag" << "";
    QTest::newRow("result") << "eErgebnis" << "51.1292 EUR";
}

void AccessibilityTest::editsGiveTheirWholeTextAsOneRun()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    auto *control = window->findChild<QLineEdit *>(edit);
    control->setText(text);
    QAccessibleTextInterface *accessible = QAccessible::queryAccessibleInterface(control)->textInterface();
    QVERIFY(accessible);
    const int length = int(text.size());
    QCOMPARE(accessible->characterCount(), length);
    QCOMPARE(accessible->text(0, length), text);
    // A screen reader reads a field by its attribute runs, one after the
    // other: each must reach the end, whatever offset it is asked for.
    for (int offset = 0; offset <= length; ++offset) {
        // Starting from -1 makes outputs that were never written fail, even for empty text, where
        // 0 and 0 are expected. For "100" the offsets 0 to 3 are asked, 3 being the place behind
        // the last character.
        int start = -1;
        int end = -1;
        QCOMPARE(accessible->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
    // Empty text has no character to measure. For the others the rectangle is in screen
    // coordinates, hence mapToGlobal, and its centre must lead back to offset 0.
    if (length > 0) {
        const QRect first = accessible->characterRect(0);
        const QRect field(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY(field.contains(first));
        QCOMPARE(accessible->offsetAtPoint(first.center()), 0);
    }
}

void AccessibilityTest::onlyTheAmountTakesTextFromAssistiveTechnology()
{
    w->eErgebnis->setText(QStringLiteral("51.1292 EUR"));
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(w->eErgebnis);
    QVERIFY(result->state().readOnly && !result->state().editable);
    // Replacing, deleting and setting the value are tried in turn; the text is compared once,
    // after all of them.
    result->editableTextInterface()->replaceText(0, 7, QStringLiteral("1"));
    result->editableTextInterface()->deleteText(0, 3);
    result->setText(QAccessible::Value, QStringLiteral("1 EUR"));
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));

    QAccessibleInterface *amount = QAccessible::queryAccessibleInterface(w->eBetrag);
    QVERIFY(amount->state().editable && !amount->state().readOnly);
    amount->editableTextInterface()->insertText(0, QStringLiteral("100"));
    // The end offset is exclusive: in "100" the characters 1 and 2 give way to "5", which leaves
    // "15".
    amount->editableTextInterface()->replaceText(1, 3, QStringLiteral("5"));
    QCOMPARE(w->eBetrag->text(), QStringLiteral("15"));
}

void AccessibilityTest::controlsHaveAccessibleNames()
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // findChildren descends into the controls, so inner widgets are skipped by their parent,
        // and widgets that cannot take the focus by their policy.
        if (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != window.get())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        // A button is named by its caption; other widgets need an accessibleName set on them.
        const bool named = button ? !button->text().isEmpty() : !widget->accessibleName().isEmpty();
        QVERIFY2(named, qPrintable(widget->objectName()));
    }
}

SORVANI_WIDGET_TEST(AccessibilityTest)

#include "AccessibilityTest.moc"
