#pragma once

#include <QProxyStyle>

// The desktop's style with the few behaviours the windows are designed for:
// hints after half a second, centred message box buttons, no icons on
// dialog buttons, narrow list item margins. How long a hint stays is a
// property of each control, set in its form.
class SorvaniStyle : public QProxyStyle {
public:
    static constexpr int HintDelayMs = 500;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
