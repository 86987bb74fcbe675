// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where the program's windows go on the screen. Positions and sizes are of
// the whole window with the frame the window manager draws round it.

// The top-left corner that brings `frame` whole onto `available` by the
// least movement: the place itself when it fits already, otherwise moved
// along each axis just far enough. A frame larger than the screen in one
// direction is aligned to the screen's top or left edge there, so that its
// caption and close box stay reachable.
//   placedOnScreen({371, 179, 355, 378}, {0, 0, 1366, 768}) -> (371, 179)
//   placedOnScreen({371, 179, 355, 378}, {0, 0, 910, 512})  -> (371, 134)
//   placedOnScreen({-20, 10, 100, 100}, {0, 0, 800, 600})   -> (0, 10)
//   placedOnScreen({10, 10, 900, 100}, {0, 0, 800, 600})    -> (0, 10)
QPoint placedOnScreen(const QRect &frame, const QRect &available);

// Keeps `window` at its designed place when its frame fits the available
// screen, and otherwise moves it the least distance that brings the whole
// frame onto it. The frame is known only once the window manager has framed
// the window, so this is checked each time the window has been shown.
void keepOnScreen(QWidget *window);

// Centres `window`, frame included, on `screen`; call it when the window's
// size is final. Until the window manager has framed the window, it is
// assumed to get the frame its owner has; once it is framed, the real frame
// corrects the position.
void centreOnScreen(QWidget *window, const QRect &screen);
