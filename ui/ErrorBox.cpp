// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include "Version.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace ErrorBox {

QString text(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void show(const QString &message)
{
    QWidget *const owner = QApplication::activeWindow();
    const QString caption = QString::fromUtf8(sorvani::Title);
    QMessageBox box(QMessageBox::Critical, caption, text(message), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
    if (owner)
        owner->activateWindow();
}

void showCurrent() noexcept
{
    try {
        throw;
    } catch (const std::exception &error) {
        show(QString::fromUtf8(error.what()));
    } catch (...) {
        show(QString());
    }
}

} // namespace ErrorBox
