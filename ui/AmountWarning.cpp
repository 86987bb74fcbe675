// SPDX-License-Identifier: MIT
#include "AmountWarning.h"

#include "ConvertAmount.h"
#include "desktop/FocusAfterModal.h"
#include "desktop/WindowPlacement.h"
#include "desktop/X11WindowHints.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {

class AmountWarning : public QMessageBox {
public:
    explicit AmountWarning(QWidget *owner)
        : QMessageBox(QMessageBox::Warning, QStringLiteral("Warnung"), QString::fromUtf8(sorvani::InvalidAmountText),
                      QMessageBox::Ok, owner)
    {
        setObjectName(QStringLiteral("AmountWarning"));
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
        askForFunctions(this, WindowFunctions::MoveClose);
        FocusAfterModal::watch(this);
        const QRect screen = screenGeometry();
        if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            label->setWordWrap(true);
            label->setMaximumWidth(screen.width() / 2);
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // Centred on the screen, not over the owner; the size is final now.
        centreOnScreen(this, screenGeometry());
    }

private:
    QRect screenGeometry() const
    {
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        return screen->geometry();
    }
};

} // namespace

void showAmountWarning(QWidget *owner)
{
    AmountWarning warning(owner);
    warning.exec();
}
