// SPDX-License-Identifier: MIT
#include "UserInput.h"

#include "controls/CurrencyListBox.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

// Sends simulated keys and clicks, either to the native window, where Qt picks the receiving
// widget, or straight to a list's viewport. The window must have been created natively first, or
// windowHandle() is null.
void press(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget.window()->windowHandle(), key, modifiers);
}

void clickAt(QWidget &window, QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }

QPoint rowCentre(const CurrencyListBox *list, int row) { return list->visualItemRect(list->item(row)).center(); }

void clickListRow(CurrencyListBox *list, int row, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), button, modifiers, rowCentre(list, row));
}
