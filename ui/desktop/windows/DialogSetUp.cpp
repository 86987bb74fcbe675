// SPDX-License-Identifier: MIT
#include "desktop/windows/DialogSetUp.h"

#include "desktop/windows/FocusAfterModal.h"
#include "desktop/windows/X11WindowHints.h"
#include "look/WindowLook.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Watches the dialog's show, key and close events, key events also as they
// come up from its controls; a child of the dialog.
class FrameEvents : public QObject {
public:
    FrameEvents(QDialog *dialog, QPushButton *okButton, DialogSetUp::Escape escape)
        : QObject(dialog), m_dialog(dialog), m_okButton(okButton), m_escape(escape)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_dialog)
            return false;
        if (event->type() == QEvent::Show)
            m_okButton->setFocus(Qt::OtherFocusReason);
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
            if (m_escape == DialogSetUp::Escape::PressesOk)
                m_okButton->click();
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Close) {
            if (m_dialog->isVisible())
                m_dialog->done(DialogSetUp::CloseRequestResult);
            event->accept();
            return true;
        }
        return false;
    }

private:
    QDialog *m_dialog;
    QPushButton *m_okButton;
    DialogSetUp::Escape m_escape;
};

} // namespace

namespace DialogSetUp {

void apply(QDialog *dialog, QPushButton *okButton, Escape escape)
{
    dialog->setFixedSize(dialog->size());
    dialog->setFont(WindowLook::windowFont());
    WindowLook::setColour(dialog, QPalette::Window, WindowLook::buttonFaceColour());
    showNoIcon(dialog);
    // Fixed in size; closed by the window system only where the form has a close box.
    askForFunctions(dialog, dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint) ? WindowFunctions::MoveClose
                                                                                       : WindowFunctions::Move);
    new FrameEvents(dialog, okButton, escape);
    FocusAfterModal::watch(dialog);
}

} // namespace DialogSetUp
