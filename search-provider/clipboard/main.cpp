// SPDX-License-Identifier: MIT
// sorvani-search-clipboard: holds a text on the session's clipboard for the
// search service, which has no display connection of its own.
//   sorvani-search-clipboard [TEXT]
//
// Copies TEXT, then each line that arrives on standard input, the newest
// replacing the older, and serves the text until another program takes the
// clipboard over and standard input has ended; each time another program
// takes it over, it writes "lost" to standard output. The search service
// keeps one helper running and sends it every result to copy, so that the
// last result chosen is the one on the clipboard. Desktops with a clipboard
// manager keep the text after this program ends.
//
// On Wayland it uses the compositor's data-control protocol (KWin, wlroots
// compositors), which needs no window; otherwise the X display, which on a
// Wayland desktop is its Xwayland. Exit status 0 once served, 69 when there
// is no clipboard to reach, 64 for wrong arguments.

#include "TextLines.h"
#include "WaylandClipboard.h"
#include "X11Clipboard.h"

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc > 2) {
        std::fputs("usage: sorvani-search-clipboard [TEXT]\n", stderr);
        return 64;
    }
    // Whoever reads "lost" may have gone.
    std::signal(SIGPIPE, SIG_IGN);

    // The argument is taken as it is, before anything could read it as an
    // option: a result such as "-9.78 DEM" is text. Lines already waiting
    // replace it.
    TextLines texts(STDIN_FILENO, argc == 2 ? argv[1] : "");
    texts.readAvailable();
    while (texts.latest().empty() && !texts.ended()) {
        pollfd input = {texts.fd(), POLLIN, 0};
        poll(&input, 1, -1);
        texts.readAvailable();
    }
    if (texts.latest().empty())
        return 0;

    switch (WaylandClipboard::serve(texts)) {
    case WaylandClipboard::Outcome::Served:
        return 0;
    case WaylandClipboard::Outcome::Failed:
        std::fputs("sorvani-search-clipboard: the Wayland display went away\n", stderr);
        return 69;
    case WaylandClipboard::Outcome::Unavailable:
        break;
    }
    if (X11Clipboard::serve(texts, argv[0]) == X11Clipboard::Outcome::Served)
        return 0;
    std::fputs("sorvani-search-clipboard: no clipboard to reach (neither a Wayland compositor with data-control "
               "nor an X display), nothing copied\n",
               stderr);
    return 69;
}
