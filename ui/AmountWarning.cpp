// SPDX-License-Identifier: MIT
#include "AmountWarning.h"

#include "ConvertAmount.h"
#include "desktop/accessibility/AccessibleMessage.h"
#include "desktop/windows/FocusAfterModal.h"
#include "desktop/windows/WindowPlacement.h"
#include "desktop/windows/X11WindowHints.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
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
        AccessibleMessage::describeByItsText(this);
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
        // Centred on the screen, not over the owner, at the size the box's
        // layout gives it: Qt 6.4 has set that size by now, Qt 6.8 sets it
        // once the layout is activated and may change it once more as the
        // wrapped text settles (resizeEvent).
        layout()->activate();
        centreOnScreen(this, screenGeometry());
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QMessageBox::resizeEvent(event);
        if (isVisible())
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
