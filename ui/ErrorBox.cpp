// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include "Version.h"
#include "desktop/accessibility/AccessibleMessage.h"
#include "desktop/ending/EndingFailures.h"
#include "desktop/windows/FocusAfterModal.h"
#include "desktop/windows/X11WindowHints.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <new>

namespace {

// A message box sized for its text alone can be narrower than its caption:
// "Sorvani 1.2" over the short overflow message. The box is made at least
// as wide as a title bar needs for the whole caption, in a bold title font
// (window managers draw captions bold and larger than dialog text), with
// room on either side for an icon and up to three buttons.
class CaptionWideMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        // QMessageBox fixes its size from its text here (Qt 6.4) or once its
        // layout is activated (Qt 6.8), and again on each layout request; a
        // wider message label widens it for good.
        QMessageBox::showEvent(event);
        layout()->activate();
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        const int missing = captionNeeds() - width();
        if (label && missing > 0) {
            label->setMinimumWidth(label->sizeHint().width() + missing);
            QEvent request(QEvent::LayoutRequest);
            QMessageBox::event(&request);
        }
    }

private:
    int captionNeeds() const
    {
        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPixelSize(QFontInfo(font()).pixelSize() * 3 / 2);
        const int button = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        return QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 6 * button;
    }
};

} // namespace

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
    CaptionWideMessageBox box(QMessageBox::Critical, caption, text(message), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    AccessibleMessage::describeByItsText(&box);
    askForFunctions(&box, WindowFunctions::MoveClose);
    FocusAfterModal::watch(&box);
    box.exec();
    if (owner)
        owner->activateWindow();
}

void showCurrent() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc &) {
        // No box can be shown without memory, and Qt may be left half way.
        EndingFailures::endForWantOfMemory();
    } catch (const std::exception &error) {
        show(QString::fromUtf8(error.what()));
    } catch (...) {
        show(QString());
    }
}

} // namespace ErrorBox
