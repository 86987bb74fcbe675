// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

// The program's pictures are pixel art. Drawn larger, on a screen of higher
// density or in a larger place, they are enlarged by repeating pixels, never
// blending them, or they blur. Every enlargement of a picture goes through
// here: flags, the about box's picture, button images and message box icons.
namespace PixelArt {

// `picture` at `size`, each pixel of the result a copy of the picture pixel
// it lies on: at 2x each pixel is a 2 x 2 block, at 1.5x a block of one or
// two pixels each way. Qt's own FastTransformation samples half a pixel off
// and so shifts the picture by a device pixel.
//   enlarged(16 x 16 picture, {32, 32}) -> each pixel a 2 x 2 block
QImage enlarged(const QImage &picture, QSize size);

// `picture` filling `logicalSize` on a device of pixel ratio `ratio`: a
// pixmap of logicalSize * ratio device pixels, carrying that ratio.
QPixmap forDensity(const QImage &picture, QSize logicalSize, qreal ratio);

} // namespace PixelArt
