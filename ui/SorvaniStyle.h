#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QProxyStyle>

// The desktop's style with the few behaviours the windows are designed for:
// hints after half a second, centred message box buttons, no icons on
// dialog buttons.
class SorvaniStyle : public QProxyStyle {
public:
    static constexpr int HintDelayMs = 500;
    static constexpr int HintDurationMs = 2500;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // The window font, 11 pixels high, and the larger one of the two labels.
    static QFont windowFont();
    static QFont labelFont();

    // The desktop's menu colour and button face colour.
    static QColor menuColour();
    static QColor buttonFaceColour();

    // Gives `widget` one colour of its own, e.g. setColour(edit, QPalette::Base, menuColour()).
    static void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);
};
