// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

// The fonts and colours the windows are laid out and painted for.
namespace WindowLook {

// The window font, 11 pixels high, and the larger one of the main window's two labels.
QFont windowFont();
QFont labelFont();

// The desktop's menu colour and button face colour.
QColor menuColour();
QColor buttonFaceColour();

// Gives `widget` one colour of its own, e.g. setColour(edit, QPalette::Base, menuColour()).
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

} // namespace WindowLook
