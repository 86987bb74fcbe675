// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "Version.h"
#include "desktop/windows/WindowPlacement.h"
#include "look/PixelArt.h"
#include "look/Pictures.h"

#include <QScreen>
#include <QShowEvent>

QPointer<TAboutBox> AboutBox;

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    ui.setupUi(this);
    DialogSetUp::apply(this, ui.OKButton, DialogSetUp::Escape::PressesOk);
    ui.Version->setText(QStringLiteral("Version %1 Dezember 2001").arg(QString::fromUtf8(sorvani::ShownVersion)));

    connect(ui.OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible)
{
    // Before QDialog places the box over its parent; once placed, the box
    // keeps its position, so it reappears where the user left it.
    if (visible && !m_placed) {
        centreOnScreen();
        m_placed = true;
    }
    QDialog::setVisible(visible);
}

void TAboutBox::centreOnScreen()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = owner ? owner->screen() : this->screen();
    ::centreOnScreen(this, screen->availableGeometry());
}

void TAboutBox::showProgramIcon()
{
    // The 32-pixel picture stretched to the label's 33 x 33 pixels at the
    // screen's density, without smoothing, so its hard pixel edges stay hard.
    const qreal ratio = devicePixelRatioF();
    ui.ProgramIcon->setPixmap(PixelArt::forDensity(programPicture().toImage(), ui.ProgramIcon->size(), ratio));
    m_iconRatio = ratio;
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Made at the first showing, not at start-up, where the box stays hidden;
    // again only when the box now shows on a screen of another density.
    if (devicePixelRatioF() != m_iconRatio)
        showProgramIcon();
    QDialog::showEvent(event);
}
