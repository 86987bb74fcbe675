// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class CurrencyListBox;
class QPoint;
class QWidget;

// A key through the window that holds `widget`, as the window system
// delivers it: to that window's focus widget, or refused while a modal
// dialog blocks the window.
void press(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left click through the window of `window` (a top-level widget) at `at`,
// in its coordinates.
void clickAt(QWidget &window, QPoint at);

// The middle of `row` in the list's viewport, and a click there (the left
// button unless another is named).
QPoint rowCentre(const CurrencyListBox *list, int row);
void clickListRow(CurrencyListBox *list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton);
