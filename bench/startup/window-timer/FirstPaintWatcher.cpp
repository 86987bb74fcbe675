// SPDX-License-Identifier: MIT
#include "FirstPaintWatcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

// Measures when a process's first window is mapped and first painted, by listening on the root
// window of the X display. The constructor subscribes to map and damage events, so it has to
// finish before the measured program maps its window. waitForFirstPaint then picks the window by
// its process id, remembers its rectangle and takes the first later damage that overlaps it as the
// paint. All of this shares the one display connection and the atoms held here.
struct FirstPaintWatcher::Private {
    Display *display = nullptr;
    Window root = 0;
    Damage rootDamage = 0;
    int damageEventBase = 0;
    Atom netWmPid = 0;
    Atom netWmName = 0;
    Atom utf8String = 0;
};

namespace {

// The value of a window's 32-bit CARDINAL property, or -1.
long cardinalProperty(Display *display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    long value = -1;
    // Xlib hands back 32-bit items as an array of long, even where long has 64 bits, hence the
    // cast to long below. The length of 1 asks for a single item.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data)
            == Success
        && data && type == XA_CARDINAL && format == 32 && count == 1)
        value = *reinterpret_cast<long *>(data);
    // Xlib may allocate the buffer even when the type or format is not the wanted one, so it is
    // freed on every path.
    if (data)
        XFree(data);
    return value;
}

std::string textProperty(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    std::string text;
    // The length counts 32-bit units, so 1024 reads at most 4096 bytes of text; a mismatch in type
    // or format gives an empty string.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &remaining, &data)
            == Success
        && data && actualType == type && format == 8)
        text.assign(reinterpret_cast<const char *>(data), count);
    if (data)
        XFree(data);
    return text;
}

// Both rectangles are in root coordinates, as the window is a direct child of the root. Touching
// edges don't overlap: a window at x 100 with width 345 ends before 445, so damage starting at 445
// is outside.
bool intersects(const XRectangle &area, const XWindowAttributes &window)
{
    return area.x < window.x + window.width && window.x < area.x + area.width && area.y < window.y + window.height
        && window.y < area.y + area.height;
}

double msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

FirstPaintWatcher::FirstPaintWatcher() : d(new Private)
{
    d->display = XOpenDisplay(nullptr);
    if (!d->display) {
        // The destructor doesn't run when a constructor throws, so each failure path releases what
        // it has so far.
        delete d;
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    int errorBase = 0;
    if (!XDamageQueryExtension(d->display, &d->damageEventBase, &errorBase)) {
        XCloseDisplay(d->display);
        delete d;
        throw std::runtime_error("the X server has no Damage extension");
    }
    d->root = DefaultRootWindow(d->display);
    d->netWmPid = XInternAtom(d->display, "_NET_WM_PID", False);
    d->netWmName = XInternAtom(d->display, "_NET_WM_NAME", False);
    d->utf8String = XInternAtom(d->display, "UTF8_STRING", False);
    // Reports the mapping of the root's direct children, whichever client created them.
    XSelectInput(d->display, d->root, SubstructureNotifyMask);
    // Raw rectangles arrive for each drawing operation without the damage having to be subtracted
    // first.
    d->rootDamage = XDamageCreate(d->display, d->root, XDamageReportRawRectangles);
    // Waits until the server has handled the requests above, so no window mapped after
    // construction is missed.
    XSync(d->display, False);
}

FirstPaintWatcher::~FirstPaintWatcher()
{
    XDamageDestroy(d->display, d->rootDamage);
    XCloseDisplay(d->display);
    delete d;
}

std::optional<FirstPaintWatcher::PaintedWindow>
FirstPaintWatcher::waitForFirstPaint(pid_t pid, Clock::time_point deadline, const std::function<bool()> &processGone)
{
    PaintedWindow found;
    XWindowAttributes geometry{};
    constexpr int PollSliceMs = 20;

    for (;;) {
        // Empties the queue before looking at the deadline or the process, so a paint already
        // received still counts.
        while (XPending(d->display)) {
            XEvent event;
            XNextEvent(d->display, &event);
            // Taken before the property requests below, whose round trips would otherwise add to
            // the measured time.
            const Clock::time_point now = Clock::now();

            // Takes the first match only. Override-redirect windows such as menus and tooltips are
            // passed over, and a window without the process id property yields -1, which matches
            // no process.
            if (event.type == MapNotify && !found.id && !event.xmap.override_redirect
                && cardinalProperty(d->display, event.xmap.window, d->netWmPid) == pid) {
                found.id = event.xmap.window;
                found.mapped = now;
                XGetWindowAttributes(d->display, found.id, &geometry);
                found.width = geometry.width;
                found.height = geometry.height;
                if (m_verbose)
                    std::fprintf(stderr, "map 0x%lx at %d,%d %dx%d\n", found.id, geometry.x, geometry.y,
                                 geometry.width, geometry.height);
            } else if (event.type == d->damageEventBase + XDamageNotify) {
                // Extension events have no member in the XEvent union, so the event is
                // reinterpreted once its type is known.
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                if (m_verbose)
                    std::fprintf(stderr, "damage %d,%d %dx%d%s\n", damage.area.x, damage.area.y, damage.area.width,
                                 damage.area.height, found.id ? (intersects(damage.area, geometry) ? " in window" : " outside") : " before map");
                // Damage before the map is ignored, as there is no rectangle yet to compare it
                // with.
                if (found.id && intersects(damage.area, geometry)) {
                    found.painted = now;
                    found.title = textProperty(d->display, found.id, d->netWmName, d->utf8String);
                    // Falls back to the older title property for windows that set no UTF-8 title.
                    if (found.title.empty())
                        found.title = textProperty(d->display, found.id, XA_WM_NAME, XA_STRING);
                    if (m_verbose)
                        std::fprintf(stderr, "painted %.1f ms after map\n", msSince(found.mapped, found.painted));
                    return found;
                }
            }
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline || processGone())
            return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd connection{ConnectionNumber(d->display), POLLIN, 0};
        // Sleeps until an event arrives, but at most 20 ms so that processGone is asked regularly.
        // The milliseconds left are rounded down, so the added 1 keeps the last fraction from
        // becoming a busy loop: 0.4 ms left gives a wait of 1 ms, 500 ms left gives 20.
        poll(&connection, 1, int(std::min<long long>(left + 1, PollSliceMs)));
    }
}
