// SPDX-License-Identifier: MIT
#include "desktop/windows/WaylandOutputs.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

using XwaylandScaling::WaylandOutput;

namespace {

using Clock = std::chrono::steady_clock;

// xdg-output's version 1, written out as wayland-scanner would generate it,
// so that the build needs no protocol files:
//   manager: destroy, get_xdg_output(new_id xdg_output, wl_output)
//   output:  destroy; events logical_position(x, y), logical_size(w, h), done
extern const wl_interface xdgOutputInterface;
// One entry per argument of the signature "no": the new xdg_output, then the wl_output it is asked
// for.
const wl_interface *getXdgOutputTypes[] = {&xdgOutputInterface, &wl_output_interface};
// Two entries, since the longest signature that uses it, "ii", has two arguments; a message with
// three would need a longer array.
const wl_interface *noTypes[] = {nullptr, nullptr};
const wl_message managerRequests[] = {{"destroy", "", noTypes}, {"get_xdg_output", "no", getXdgOutputTypes}};
// After the version 1 come the counts, 2 requests and 0 events, which must match the arrays given;
// the registry handler also finds the manager by this name.
const wl_interface xdgOutputManagerInterface = {"zxdg_output_manager_v1", 1, 2, managerRequests, 0, nullptr};
const wl_message xdgOutputRequests[] = {{"destroy", "", noTypes}};
const wl_message xdgOutputEvents[] = {
    {"logical_position", "ii", noTypes}, {"logical_size", "ii", noTypes}, {"done", "", noTypes}};
const wl_interface xdgOutputInterface = {"zxdg_output_v1", 1, 1, xdgOutputRequests, 3, xdgOutputEvents};
// Opcodes are places in the request arrays: get_xdg_output is managerRequests[1], and destroy
// stands first in both arrays, so kDestroy serves manager and output alike.
constexpr uint32_t kGetXdgOutput = 1;
constexpr uint32_t kDestroy = 0;

// The functions stand in the order of xdgOutputEvents, because libwayland picks the one to call by
// the event's index; swapping the first two would hand a position to the size handler.
struct XdgOutputListener {
    void (*logicalPosition)(void *, wl_proxy *, int32_t, int32_t);
    void (*logicalSize)(void *, wl_proxy *, int32_t, int32_t);
    void (*done)(void *, wl_proxy *);
};

// Held by unique_ptr, as the listeners keep its address and the vector may move its elements while
// more outputs are announced.
struct Output {
    wl_output *output = nullptr;
    wl_proxy *xdgOutput = nullptr;
    bool hasMode = false;
    bool hasLogicalSize = false;
    WaylandOutput facts;
};

struct Session {
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    wl_proxy *xdgOutputManager = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;

    // Runs on each return of readWaylandOutputs once the session exists, so it must cope with one
    // that got only part of the way; the proxies go before the connection they belong to.
    ~Session()
    {
        for (const auto &output : outputs) {
            if (output->xdgOutput)
                wl_proxy_marshal_flags(output->xdgOutput, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
            wl_output_destroy(output->output);
        }
        if (xdgOutputManager)
            wl_proxy_marshal_flags(xdgOutputManager, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }
};

const wl_output_listener outputListener = {
    .geometry =
        [](void *data, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *, const char *,
           int32_t transform) {
            // 90 and 270 degrees, flipped or not, are the odd transforms.
            static_cast<Output *>(data)->facts.quarterTurned = (transform & 1) != 0;
        },
    .mode =
        [](void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t) {
            if (!(flags & WL_OUTPUT_MODE_CURRENT))
                return;
            auto *output = static_cast<Output *>(data);
            output->facts.modeWidth = width;
            output->facts.modeHeight = height;
            output->hasMode = true;
        },
    .done = [](void *, wl_output *) {},
    .scale = [](void *, wl_output *, int32_t) {},
    .name = nullptr,
    .description = nullptr,
};

const XdgOutputListener xdgOutputListener = {
    [](void *data, wl_proxy *, int32_t x, int32_t y) {
        auto *output = static_cast<Output *>(data);
        output->facts.logicalX = x;
        output->facts.logicalY = y;
    },
    [](void *data, wl_proxy *, int32_t width, int32_t height) {
        auto *output = static_cast<Output *>(data);
        output->facts.logicalWidth = width;
        output->facts.logicalHeight = height;
        output->hasLogicalSize = true;
    },
    [](void *, wl_proxy *) {},
};

const wl_registry_listener registryListener = {
    .global =
        [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
            auto *session = static_cast<Session *>(data);
            if (std::strcmp(interface, wl_output_interface.name) == 0) {
                // Version 2 has the mode, the transform and the done event.
                auto output = std::make_unique<Output>();
                output->output
                    = static_cast<wl_output *>(wl_registry_bind(registry, name, &wl_output_interface, 2));
                wl_output_add_listener(output->output, &outputListener, output.get());
                session->outputs.push_back(std::move(output));
            } else if (std::strcmp(interface, xdgOutputManagerInterface.name) == 0 && !session->xdgOutputManager) {
                session->xdgOutputManager
                    = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &xdgOutputManagerInterface, 1));
            }
        },
    .global_remove = [](void *, wl_registry *, uint32_t) {},
};

const wl_callback_listener syncListener = {
    .done = [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; },
};

// wl_display_roundtrip() with a deadline: it would wait for ever on a
// compositor that does not answer.
bool roundtripBefore(wl_display *display, Clock::time_point deadline)
{
    bool done = false;
    wl_callback *callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &syncListener, &done);
    bool answered = true;
    while (!done && answered) {
        // Fails while events already read wait in the queue: these are dispatched first, which may
        // set done, and then the loop tries again.
        if (wl_display_prepare_read(display) != 0) {
            answered = wl_display_dispatch_pending(display) >= 0;
            continue;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            answered = false;
            break;
        }
        // Rounded up, so that 0.4 ms left still polls for 1 ms instead of counting as none.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd socket{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left > 0 ? poll(&socket, 1, int(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            // A timeout gives 0 and ends the loop; a signal gives EINTR, and the loop polls again
            // for the time that is left.
            answered = ready < 0 && errno == EINTR;
            continue;
        }
        answered = wl_display_read_events(display) >= 0 && wl_display_dispatch_pending(display) >= 0;
    }
    // Needed after a timeout too: the callback's listener holds the address of the local done,
    // which is gone after the return.
    wl_callback_destroy(callback);
    return done;
}

} // namespace

std::optional<std::vector<WaylandOutput>> readWaylandOutputs(std::chrono::milliseconds limit)
{
    // A socket handed over in WAYLAND_SOCKET is meant for Qt, and
    // wl_display_connect() would take it.
    if (std::getenv("WAYLAND_SOCKET"))
        return std::nullopt;
    // Set once for both roundtrips: with a limit of 2000 ms, a first answer after 1500 ms leaves
    // the second 500 ms.
    const Clock::time_point deadline = Clock::now() + limit;
    Session session;
    session.display = wl_display_connect(nullptr);
    if (!session.display)
        return std::nullopt;
    session.registry = wl_display_get_registry(session.display);
    wl_registry_add_listener(session.registry, &registryListener, &session);
    if (!roundtripBefore(session.display, deadline) || !session.xdgOutputManager)
        return std::nullopt;
    // Done only after the first roundtrip, as the registry may announce an output before the
    // manager.
    for (const auto &output : session.outputs) {
        output->xdgOutput = wl_proxy_marshal_flags(session.xdgOutputManager, kGetXdgOutput, &xdgOutputInterface, 1,
                                                   0, nullptr, output->output);
        // libwayland takes a listener as an array of functions.
        auto *functions = reinterpret_cast<void (**)()>(const_cast<XdgOutputListener *>(&xdgOutputListener));
        wl_proxy_add_listener(output->xdgOutput, functions, output.get());
    }
    // The compositor handles requests in order, so the mode and the logical size, asked for before
    // this sync, arrive before its answer.
    if (!roundtripBefore(session.display, deadline))
        return std::nullopt;
    std::vector<WaylandOutput> outputs;
    for (const auto &output : session.outputs) {
        // One output without its facts makes the whole answer empty, rather than a list that lacks
        // a screen; an output announced during the second roundtrip, which has no xdg-output, does
        // so too.
        if (!output->hasMode || !output->hasLogicalSize)
            return std::nullopt;
        outputs.push_back(output->facts);
    }
    // A compositor with the manager but no outputs gives an empty vector here, not an empty
    // optional.
    return outputs;
}
