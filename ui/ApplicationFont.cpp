// SPDX-License-Identifier: MIT
#include "ApplicationFont.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>

namespace {

class FontKeeper : public QObject {
public:
    explicit FontKeeper(const QFont &font) : QObject(qApp), m_font(font) { qApp->installEventFilter(this); }

    void keep(const QFont &font) { m_font = font; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a different font is set again, so the change this causes ends here.
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange && QApplication::font() != m_font)
            QApplication::setFont(m_font);
        return false;
    }

private:
    QFont m_font;
};

} // namespace

void keepApplicationFont(const QFont &font)
{
    static QPointer<FontKeeper> keeper;
    if (keeper)
        keeper->keep(font);
    else
        keeper = new FontKeeper(font);
    QApplication::setFont(font);
}
