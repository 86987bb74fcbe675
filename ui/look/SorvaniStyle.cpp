// SPDX-License-Identifier: MIT
#include "look/SorvaniStyle.h"

#include "look/Pictures.h"

#include <QAbstractItemView>
#include <QStyleFactory>

SorvaniStyle::SorvaniStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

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
    // Message box icons at the classic 32 pixels, the size the style's own
    // pictures come in: enlarged by whole pixels from there, they stay crisp.
    if (metric == PM_MessageBoxIconSize)
        return 32;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon SorvaniStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    switch (standardIcon) {
    case SP_MessageBoxInformation:
    case SP_MessageBoxWarning:
    case SP_MessageBoxCritical:
    case SP_MessageBoxQuestion: {
        // The picture at its size in logical pixels, enlarged by repeating
        // pixels, so a scaled screen shows it as crisp as the flags.
        const int size = pixelMetric(PM_MessageBoxIconSize, option, widget);
        return pixelArtIcon(QProxyStyle::standardIcon(standardIcon, option, widget).pixmap(QSize(size, size), 1.0));
    }
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

