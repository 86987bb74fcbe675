// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The warning for an amount that is not a number: modal over `owner`,
// centred on the screen, closed by OK, Enter, Esc or its close box.
void showAmountWarning(QWidget *owner);
