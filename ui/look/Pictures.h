// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// The program's pictures, from the resources compiled in from resources/.
// Every function needs a QGuiApplication. The pictures are pixel art: the
// icons made here enlarge them through PixelArtIconEngine, and a window that
// draws one larger itself goes through PixelArt.h.

// Resource paths of the button images. Each is two square cells side by side:
// the picture for the enabled button on the left, its grey outline for the
// disabled button on the right. The colour of the bottom-left pixel (olive)
// is transparent.
namespace ButtonImage {
inline constexpr char Calculator[] = ":/sorvani/buttons/calculator.xpm"; // "&Berechnen"
inline constexpr char Clipboard[] = ":/sorvani/buttons/clipboard.xpm";   // "In die &Zwischanablage"
inline constexpr char About[] = ":/sorvani/buttons/about.xpm";           // "&About"
inline constexpr char Close[] = ":/sorvani/buttons/close.xpm";           // "&Schließen"
inline constexpr char Help[] = ":/sorvani/buttons/help.xpm";             // "&Hilfe"
inline constexpr char Ok[] = ":/sorvani/buttons/ok.xpm";                 // "OK" of the help dialog

// Cell sizes in pixels: the program's own buttons (calculator, clipboard,
// about) and the standard ones (close, help, OK).
inline constexpr int OwnCellSize = 16;
inline constexpr int StandardCellSize = 18;
} // namespace ButtonImage

// The 32 x 32 flag of a currency row. All but the Greek one have transparent
// parts (at least around their lettering), carried in the pixmap's alpha
// channel and so in its mask(). A flag that cannot be loaded is a null
// pixmap, and a warning names the file.
QPixmap flagImage(sorvani::CurrencyIndex row);

// Every flag, image i for row i (EUR first, PTE last); one that cannot be
// loaded stays in the list as a null pixmap, so that the indices always match
// the currency rows.
QList<QPixmap> flagImages();

// The icon of a two-cell button image: the left cell as the QIcon::Normal
// pixmap, the right cell as the QIcon::Disabled pixmap, each also enlarged
// 2x, 3x and 4x without smoothing when first asked for at that size
// (PixelArtIconEngine). The colour of the image's bottom-left pixel becomes
// transparent in both cells. Returns a null icon, with a
// warning, if the image cannot be loaded or is not twice as wide as high.
QIcon twoCellIcon(const QString &resourcePath);

// The program icon, a black euro sign on a raised grey square, at 16, 32, 48,
// 64, 128 and 256 pixels: for the window, the task bar and the about box.
// A window needs only the small sizes: every size given to a window is sent to
// the window system when it is shown, which costs start-up time.
QIcon programIcon(int largestSize = 256);

// The 32 x 32, 16-colour picture of the program icon, as the about box shows it.
QPixmap programPicture();

// An icon that draws `picture` at every size and pixel density it is asked
// for by repeating pixels (PixelArtIconEngine). For pictures that come at one
// size only, such as the style's message box icons.
QIcon pixelArtIcon(const QPixmap &picture);
