// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// Qt's Fusion style with the few behaviours the windows are designed for:
// hints after half a second, centred message box buttons, no icons on
// dialog buttons, narrow list item margins, crisp message box icons. How
// long a hint stays is a property of each control, set in its form.
//
// The base is a Fusion of its own, not the desktop's style: a platform theme
// may hand out a proxy of its own as the desktop style (qt6ct does), and
// the base's drawing code then asks that proxy, never this one.
class SorvaniStyle : public QProxyStyle {
public:
    SorvaniStyle();

    static constexpr int HintDelayMs = 500;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
