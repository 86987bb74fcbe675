// SPDX-License-Identifier: MIT
// A left click at a point of the screen, for tests, made the way a pointer
// device of KWin's own makes it: through KWin's fake input protocol
// (org_kde_kwin_fake_input), so that KWin handles it as it handles a
// person's click and activates the window under it. A click made inside
// Xwayland (XTEST, xdotool) reaches the X client alone and KWin never sees
// it.
//
// Usage: kwin_click X Y   (KWin's coordinates, which are the root window's
//                          of its Xwayland at scale 1)
// Needs WAYLAND_DISPLAY (KWin, which hands out fake input without asking
// when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1, as
// tests/lib/sessions.sh does) and DISPLAY (its Xwayland). The button goes
// down only once Xwayland has the pointer at the point: KWin moves the
// pointer at once but tells Xwayland on its own time, and a press that
// comes first lands where the pointer was. Exit status 0 once the button is
// up again; 1 with a line on stderr when something is missing or the pointer
// does not arrive within five seconds; 2 on wrong arguments.
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The protocol's requests up to the one this needs, as wayland-scanner
// would describe them from fake-input.xml, so that the build needs no
// protocol files: authenticate(application, reason), pointer_motion(dx, dy),
// button(button, state), axis(axis, value), touch_down, touch_motion,
// touch_up, touch_cancel, touch_frame (version 2), pointer_motion_absolute(x,
// y) (version 3). None of them names an interface; libwayland takes the
// list of none as writable.
std::array<const wl_interface *, 3> noTypes{nullptr, nullptr, nullptr};
const std::array<wl_message, 10> fakeInputRequests{{
    {"authenticate", "ss", noTypes.data()},
    {"pointer_motion", "ff", noTypes.data()},
    {"button", "uu", noTypes.data()},
    {"axis", "uf", noTypes.data()},
    {"touch_down", "2uff", noTypes.data()},
    {"touch_motion", "2uff", noTypes.data()},
    {"touch_up", "2u", noTypes.data()},
    {"touch_cancel", "2", noTypes.data()},
    {"touch_frame", "2", noTypes.data()},
    {"pointer_motion_absolute", "3ff", noTypes.data()},
}};
const wl_interface fakeInputInterface{
    "org_kde_kwin_fake_input", 3, int(fakeInputRequests.size()), fakeInputRequests.data(), 0, nullptr};

enum Request : uint32_t { Authenticate = 0, Button = 2, PointerMotionAbsolute = 9 };
constexpr uint32_t AbsoluteMotionVersion = 3;
constexpr uint32_t LeftButton = 0x110; // BTN_LEFT of linux/input-event-codes.h
constexpr uint32_t Released = 0;
constexpr uint32_t Pressed = 1;

constexpr int PointerTries = 250;
constexpr useconds_t PointerPause = 20000; // five seconds in all

struct Globals {
    wl_proxy *fakeInput = nullptr;
};

void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, fakeInputInterface.name) != 0 || version < AbsoluteMotionVersion)
        return;
    globals->fakeInput =
        static_cast<wl_proxy *>(wl_registry_bind(registry, name, &fakeInputInterface, AbsoluteMotionVersion));
}

void withdrawn(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener{announced, withdrawn};

bool readPoint(const char *text, int &value)
{
    char *end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 32767)
        return false;
    value = int(parsed);
    return true;
}

bool pointerIsAt(xcb_connection_t *x11, xcb_window_t root, int x, int y)
{
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(x11, xcb_query_pointer(x11, root), nullptr);
    const bool there = reply && reply->root_x == x && reply->root_y == y;
    std::free(reply);
    return there;
}

int fail(const std::string &line)
{
    std::fprintf(stderr, "kwin_click: %s\n", line.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    int x = 0;
    int y = 0;
    if (argc != 3 || !readPoint(argv[1], x) || !readPoint(argv[2], y)) {
        std::fprintf(stderr, "usage: kwin_click X Y (whole numbers from 0 to 32767)\n");
        return 2;
    }
    wl_display *wayland = wl_display_connect(nullptr);
    if (!wayland)
        return fail("no Wayland display (WAYLAND_DISPLAY)");
    xcb_connection_t *x11 = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x11))
        return fail("no X display (DISPLAY)");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x11)).data->root;

    Globals globals;
    wl_registry *registry = wl_display_get_registry(wayland);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(wayland);
    if (!globals.fakeInput)
        return fail("the compositor offers no org_kde_kwin_fake_input of version 3 or later");

    wl_proxy_marshal(globals.fakeInput, Authenticate, "sorvani tests", "a click as a person makes it");
    // The pointer comes to the point from beside it, even where it is there
    // already: KWin takes the window under the pointer from its last motion,
    // and a press without one may go to a window that has been stacked over
    // since. A window that KWin has not yet tied to its Xwayland surface gets
    // no pointer: the pointer comes again until Xwayland has it.
    for (int tries = 0; tries == 0 || !pointerIsAt(x11, root, x, y); ++tries) {
        if (tries == PointerTries)
            return fail("the pointer did not arrive at " + std::to_string(x) + "," + std::to_string(y) + " in Xwayland");
        if (tries > 0)
            usleep(PointerPause);
        wl_proxy_marshal(globals.fakeInput, PointerMotionAbsolute, wl_fixed_from_int(x + 1), wl_fixed_from_int(y));
        wl_proxy_marshal(globals.fakeInput, PointerMotionAbsolute, wl_fixed_from_int(x), wl_fixed_from_int(y));
        if (wl_display_roundtrip(wayland) < 0)
            return fail("the Wayland connection broke");
    }
    wl_proxy_marshal(globals.fakeInput, Button, LeftButton, Pressed);
    bool delivered = wl_display_roundtrip(wayland) >= 0;
    wl_proxy_marshal(globals.fakeInput, Button, LeftButton, Released);
    delivered = wl_display_roundtrip(wayland) >= 0 && delivered;
    wl_proxy_destroy(globals.fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(wayland);
    xcb_disconnect(x11);
    return delivered ? 0 : fail("the Wayland connection broke");
}
