// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// Lets a screen reader hear `text` without moving the focus: it becomes the
// accessible description of the control in `window` that has the focus, with
// the description's change event, which screen readers read out for the
// focused control. The control gets its own description back when it loses
// the focus.
void announceAtFocus(QWidget *window, const QString &text);
