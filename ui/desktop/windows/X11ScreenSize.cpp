// SPDX-License-Identifier: MIT
#include "desktop/windows/X11ScreenSize.h"

#include <xcb/xcb.h>

// Takes the size from the setup data the server sends on connecting, so no request has to be made
// and awaited.
std::optional<XwaylandScaling::ScreenSize> readX11ScreenSize()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    std::optional<XwaylandScaling::ScreenSize> size;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // With DISPLAY at :0.1, screenNumber is 1 and one step reaches the second screen.
        for (int skipped = 0; screens.rem > 0 && skipped < screenNumber; ++skipped)
            xcb_screen_next(&screens);
        if (screens.rem > 0)
            size = XwaylandScaling::ScreenSize{screens.data->width_in_pixels, screens.data->height_in_pixels};
    }
    // Also a failed connection is an object to free.
    xcb_disconnect(connection);
    return size;
}
