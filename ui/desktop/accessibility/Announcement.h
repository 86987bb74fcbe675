// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

namespace Announcement {

// Lets a screen reader hear `text` at once, wherever the focus is in
// `window`, without moving it. The window carries a notification for this,
// an accessible object without pixels, focus or input, with one label
// inside; `text` becomes the label's and the notification shows anew.
// Screen readers speak a notification as it shows (Orca: "notification.
// 51.1292 EUR.") and flash it on a braille display. Qt 6.4 cannot be used
// for this through a changed name or description: it sends their change
// events without the new text, and Orca then says nothing.
void announce(QWidget *window, const QString &text);

// The notification of `window` once announce() has made it, else null.
// The window's accessible object (AccessibleFrame) lists it as its last child.
QAccessibleInterface *notificationOf(const QWidget *window);

} // namespace Announcement
