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
// selections made through the accessible interfaces, announcements. The
// change events that go with them need a real accessibility bridge; the
// test beside this one (run_atspi_test.sh) listens to them.

namespace {

enum Row { EUR = 0, DEM = 3 };

} // namespace

class AccessibilityTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowIsAFrame();
    void controlsKeepTheirNames_data();
    void controlsKeepTheirNames();
    void listSelectionThroughAccessibilityIsTheUsers_data();
    void listSelectionThroughAccessibilityIsTheUsers();
    void programSelectionStaysSilent();
    void resultIsAnnouncedAtTheFocus_data();
    void resultIsAnnouncedAtTheFocus();
    void controlsHaveAccessibleNames();

private:
    CurrencyListBox *list(int which) const { return which == 1 ? w->ListBox1 : w->ListBox2; }
    void selectThroughAccessibility(CurrencyListBox *list, int row, const QString &how);
};

void AccessibilityTest::mainWindowIsAFrame()
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Haldovik Sorvani 1.2"));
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
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window->findChild<QWidget *>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->parent()->object(), window.get());
}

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
    const QImage empty = w->Icon1->pixmap().toImage();
    selectThroughAccessibility(list(1), DEM, how);
    QCOMPARE(list(1)->selectedRow(), int(DEM));
    QVERIFY(window->SourceChosen);
    QVERIFY(w->Icon1->pixmap().toImage() != empty);
    QVERIFY(!w->Berechnen->isEnabled());

    selectThroughAccessibility(list(2), EUR, how);
    QCOMPARE(list(2)->selectedRow(), int(EUR));
    QVERIFY(w->Berechnen->isEnabled());

    selectThroughAccessibility(list(2), DEM, how);
    QCOMPARE(list(2)->selectedRow(), int(DEM));

    // Removing the selection is refused, as it is to mouse and keys.
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list(2))->tableInterface();
    if (how == "table")
        table->unselectRow(DEM);
    else
        selectThroughAccessibility(list(2), DEM, how); // the item's toggle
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

void AccessibilityTest::resultIsAnnouncedAtTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("button pressed with Space") << "Berechnen";
    QTest::newRow("Enter in the amount") << "eBetrag";
}

void AccessibilityTest::resultIsAnnouncedAtTheFocus()
{
    QFETCH(QString, focus);
    w->eBetrag->setText(QStringLiteral("100"));
    clickListRow(w->ListBox1, DEM);
    clickListRow(w->ListBox2, EUR);
    QWidget *focused = window->findChild<QWidget *>(focus);
    focused->setFocus(Qt::TabFocusReason);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(focused);
    const QString own = accessible->text(QAccessible::Description);
    QTest::keyClick(focused, focus == "Berechnen" ? Qt::Key_Space : Qt::Key_Return);
    QCOMPARE(w->eErgebnis->text(), QStringLiteral("51.1292 EUR"));
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("51.1292 EUR"));

    w->RundenCheck->setFocus(Qt::TabFocusReason);
    QCOMPARE(accessible->text(QAccessible::Description), own);
}

void AccessibilityTest::controlsHaveAccessibleNames()
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != window.get())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        const bool named = button ? !button->text().isEmpty() : !widget->accessibleName().isEmpty();
        QVERIFY2(named, qPrintable(widget->objectName()));
    }
}

SORVANI_WIDGET_TEST(AccessibilityTest)

#include "AccessibilityTest.moc"
