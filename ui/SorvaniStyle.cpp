#include "SorvaniStyle.h"

#include <QAbstractItemView>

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
