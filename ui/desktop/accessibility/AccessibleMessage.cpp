// SPDX-License-Identifier: MIT
#include "desktop/accessibility/AccessibleMessage.h"

#include <QLabel>
#include <QMessageBox>

void AccessibleMessage::describeByItsText(QMessageBox *box)
{
    box->setAccessibleDescription(box->text());
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setBuddy(box);
}
