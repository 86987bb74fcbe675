// SPDX-License-Identifier: MIT
#include "look/PixelArt.h"

namespace PixelArt {

QImage enlarged(const QImage &picture, QSize size)
{
    // One 32-bit format on both sides lets a pixel be copied as a single QRgb.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        // The division rounds down, so the row stays inside the source: from 16 to 24 rows, 0, 1,
        // 2, 3 read 0, 0, 1, 2.
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y * source.height() / size.height()));
        auto *to = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = from[x * source.width() / size.width()];
    }
    return result;
}

QPixmap forDensity(const QImage &picture, QSize logicalSize, qreal ratio)
{
    QPixmap shown = QPixmap::fromImage(enlarged(picture, (QSizeF(logicalSize) * ratio).toSize()));
    shown.setDevicePixelRatio(ratio);
    return shown;
}

} // namespace PixelArt
