#include "SorvaniStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

int SorvaniStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return HintDelayMs;
    case SH_MessageBox_CenterButtons:
        return true;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int SorvaniStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // List items get the narrow text margins of a classic list box, so the
    // longest currency name fits the list's width.
    if (metric == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView *>(widget))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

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

QFont SorvaniStyle::windowFont() { return sansSerif(11); }
QFont SorvaniStyle::labelFont() { return sansSerif(13); }

QColor SorvaniStyle::menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }
QColor SorvaniStyle::buttonFaceColour() { return QApplication::palette().color(QPalette::Button); }

void SorvaniStyle::setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
