// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

// A colour as a person would name it when looking at a flag or a button
// picture, for the tests of the picture files.
inline QString colourName(QRgb pixel)
{
    if (qAlpha(pixel) == 0)
        return QStringLiteral("transparent");
    const QColor colour = QColor::fromRgb(pixel).toHsv();
    const double value = colour.valueF();
    if (value < 0.2)
        return QStringLiteral("black");
    if (colour.hsvSaturationF() < 0.15)
        return value > 0.9 ? QStringLiteral("white") : QStringLiteral("grey");
    const int hue = colour.hsvHue();
    if (hue < 15 || hue > 340)
        return QStringLiteral("red");
    if (hue >= 40 && hue <= 65)
        return QStringLiteral("yellow");
    if (hue >= 90 && hue <= 170)
        return QStringLiteral("green");
    if (hue > 180 && hue <= 205 && value > 0.8)
        return QStringLiteral("light blue");
    if (hue > 180 && hue <= 250)
        return QStringLiteral("blue");
    return QStringLiteral("other");
}
