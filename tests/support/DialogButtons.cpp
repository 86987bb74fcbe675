// SPDX-License-Identifier: MIT
#include "DialogButtons.h"

#include "Unit2.h"
#include "Unit3.h"

#include <QMessageBox>
#include <QPushButton>

// Looks the buttons up by object name; the overload for any widget picks the lookup by the
// dialog's runtime type.
QPushButton *okButton(const TAboutBox *dialog) { return dialog->findChild<QPushButton *>(QStringLiteral("OKButton")); }

QPushButton *okButton(const THilfe *dialog) { return dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1")); }

QAbstractButton *okButton(QWidget *dialog)
{
    if (const auto *help = qobject_cast<THilfe *>(dialog))
        return okButton(help);
    if (const auto *about = qobject_cast<TAboutBox *>(dialog))
        return okButton(about);
    const auto *box = qobject_cast<QMessageBox *>(dialog);
    // A box with two buttons or none gives null, as does a widget that is no message box.
    return box && box->buttons().size() == 1 ? box->buttons().constFirst() : nullptr;
}
