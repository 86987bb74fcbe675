#include "Unit2.h"

#include "ImageLoader.h"
#include "SorvaniStyle.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    ui.setupUi(this);
    setFixedSize(size());
    setFont(SorvaniStyle::windowFont());

    SorvaniStyle::setColour(this, QPalette::Window, SorvaniStyle::buttonFaceColour());

    connect(ui.OKButton, &QPushButton::clicked, this, &QDialog::accept);
    showProgramIcon();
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
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

void TAboutBox::showProgramIcon()
{
    // The 32-pixel picture stretched to the label's 33 x 33 pixels at the
    // screen's density, without smoothing, so its hard pixel edges stay hard.
    const qreal ratio = devicePixelRatioF();
    const QPixmap picture = programPicture();
    QPixmap stretched = picture.scaled(ui.ProgramIcon->size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    stretched.setDevicePixelRatio(ratio);
    ui.ProgramIcon->setPixmap(stretched);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // The screen, and with it the pixel density, may have changed since the
    // last showing.
    showProgramIcon();
    ui.OKButton->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // Esc presses the cancel button, which is OKButton.
    if (event->matches(QKeySequence::Cancel)) {
        ui.OKButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        done(CloseBoxResult);
    event->accept();
}
