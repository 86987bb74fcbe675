// SPDX-License-Identifier: MIT
#include "look/WindowLook.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QWidget>

namespace {

// The windows are laid out for the classic 8-point sans serif of Windows
// dialogs. Wine's free Tahoma has close metrics and, unlike Wine's bitmap
// "MS Sans Serif", scales cleanly on high-density screens; Liberation Sans
// is the fallback.
QString windowFontFamily()
{
    static const QString family = [] {
        const QString wineFont = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        if (QFile::exists(wineFont)) {
            const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(wineFont));
            if (!families.isEmpty())
                return families.first();
        }
        return QStringLiteral("Liberation Sans");
    }();
    return family;
}

QFont sansSerif(int pixelSize)
{
    QFont font(windowFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

namespace WindowLook {

QFont windowFont() { return sansSerif(11); }
QFont labelFont() { return sansSerif(13); }

QColor menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }
QColor buttonFaceColour() { return QApplication::palette().color(QPalette::Button); }

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace WindowLook
