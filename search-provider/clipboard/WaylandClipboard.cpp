// SPDX-License-Identifier: MIT
#include "WaylandClipboard.h"

#include "TextLines.h"

#include <wayland-client.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// The two data-control protocols carry the same requests and events under
// different names; their interface descriptions are written out here, as
// wayland-scanner would generate them, so that the build needs no protocol
// files. Requests and events in protocol order:
//   manager: create_data_source(new_id source), get_data_device(new_id device, seat), destroy
//   device:  set_selection(?source), destroy, set_primary_selection(?source);
//            events data_offer(new_id offer), selection(?offer), finished, primary_selection(?offer)
//   source:  offer(mime), destroy; events send(mime, fd), cancelled
//   offer:   receive(mime, fd), destroy; events offer(mime)
struct Family {
    wl_interface manager;
    wl_interface device;
    wl_interface source;
    wl_interface offer;
    std::array<const wl_interface *, 2> managerCreateTypes;
    std::array<const wl_interface *, 2> managerDeviceTypes;
    std::array<const wl_interface *, 1> sourceTypes;
    std::array<const wl_interface *, 1> offerTypes;
    std::array<const wl_interface *, 2> noTypes;
    std::array<wl_message, 3> managerRequests;
    std::array<wl_message, 3> deviceRequests;
    std::array<wl_message, 4> deviceEvents;
    std::array<wl_message, 2> sourceRequests;
    std::array<wl_message, 2> sourceEvents;
    std::array<wl_message, 2> offerRequests;
    std::array<wl_message, 1> offerEvents;

    // `primarySignature` is that of the primary selection's request and
    // event, which the wlr protocol added in its version 2 ("2?o") and the
    // ext protocol has from its first ("?o").
    Family(const char *manager, const char *device, const char *source, const char *offer, int version,
           const char *primarySignature)
    {
        managerCreateTypes = {&this->source, nullptr};
        managerDeviceTypes = {&this->device, &wl_seat_interface};
        sourceTypes = {&this->source};
        offerTypes = {&this->offer};
        noTypes = {nullptr, nullptr};
        managerRequests = {{{"create_data_source", "n", managerCreateTypes.data()},
                            {"get_data_device", "no", managerDeviceTypes.data()},
                            {"destroy", "", noTypes.data()}}};
        deviceRequests = {{{"set_selection", "?o", sourceTypes.data()},
                           {"destroy", "", noTypes.data()},
                           {"set_primary_selection", primarySignature, sourceTypes.data()}}};
        deviceEvents = {{{"data_offer", "n", offerTypes.data()},
                         {"selection", "?o", offerTypes.data()},
                         {"finished", "", noTypes.data()},
                         {"primary_selection", primarySignature, offerTypes.data()}}};
        sourceRequests = {{{"offer", "s", noTypes.data()}, {"destroy", "", noTypes.data()}}};
        sourceEvents = {{{"send", "sh", noTypes.data()}, {"cancelled", "", noTypes.data()}}};
        offerRequests = {{{"receive", "sh", noTypes.data()}, {"destroy", "", noTypes.data()}}};
        offerEvents = {{{"offer", "s", noTypes.data()}}};
        this->manager = {manager, version, 3, managerRequests.data(), 0, nullptr};
        this->device = {device, version, 3, deviceRequests.data(), 4, deviceEvents.data()};
        this->source = {source, version, 2, sourceRequests.data(), 2, sourceEvents.data()};
        this->offer = {offer, version, 2, offerRequests.data(), 1, offerEvents.data()};
    }
    Family(const Family &) = delete;
    Family &operator=(const Family &) = delete;
};

// Request numbers.
enum : uint32_t { CreateDataSource = 0, GetDataDevice = 1 };
enum : uint32_t { SetSelection = 0, DeviceDestroy = 1 };
enum : uint32_t { SourceOffer = 0, SourceDestroy = 1 };
enum : uint32_t { OfferDestroy = 1 };

const Family &extFamily()
{
    static const Family family("ext_data_control_manager_v1", "ext_data_control_device_v1",
                               "ext_data_control_source_v1", "ext_data_control_offer_v1", 1, "?o");
    return family;
}

const Family &wlrFamily()
{
    static const Family family("zwlr_data_control_manager_v1", "zwlr_data_control_device_v1",
                               "zwlr_data_control_source_v1", "zwlr_data_control_offer_v1", 2, "2?o");
    return family;
}

// The types a pasting program may ask for; all get the same UTF-8 text (the
// results are plain ASCII, so also the Latin-1 of STRING).
constexpr std::array<const char *, 5> MimeTypes = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING",
                                                   "STRING", "TEXT"};

struct State {
    const Family *family = nullptr;
    wl_proxy *manager = nullptr;
    wl_seat *seat = nullptr;
    wl_proxy *device = nullptr;
    wl_proxy *source = nullptr; // the one that holds the selection, or none after "lost"
    wl_proxy *selectionOffer = nullptr;
    wl_proxy *primaryOffer = nullptr;
    std::string text;            // what `source` serves
    bool finished = false;       // the device is gone
};

void say(const char *line)
{
    // The service reads this on the other end of the socket it gave as
    // standard output; nobody listening is no fault.
    const std::string out = std::string(line) + '\n';
    const ssize_t written = write(STDOUT_FILENO, out.data(), out.size());
    (void)written;
}

void destroyProxy(wl_proxy *proxy, uint32_t destroyRequest)
{
    wl_proxy_marshal_flags(proxy, destroyRequest, nullptr, wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
}

// ---- source events
void sourceSend(void *data, wl_proxy *source, const char *, int32_t fd)
{
    auto *state = static_cast<State *>(data);
    if (source == state->source) {
        // At most MaxLength bytes, which a pipe takes without blocking.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        const ssize_t written = write(fd, state->text.data(), state->text.size());
        (void)written;
    }
    close(fd);
}

void sourceCancelled(void *data, wl_proxy *source)
{
    auto *state = static_cast<State *>(data);
    if (source == state->source) {
        state->source = nullptr;
        say("lost");
    }
    destroyProxy(source, SourceDestroy);
}

// ---- device events
void deviceDataOffer(void *, wl_proxy *, wl_proxy *)
{
    // The offer is kept when a selection event names it.
}

void replaceOffer(wl_proxy *&slot, wl_proxy *offer)
{
    if (slot && slot != offer)
        destroyProxy(slot, OfferDestroy);
    slot = offer;
}

void deviceSelection(void *data, wl_proxy *, wl_proxy *offer)
{
    replaceOffer(static_cast<State *>(data)->selectionOffer, offer);
}

void deviceFinished(void *data, wl_proxy *)
{
    static_cast<State *>(data)->finished = true;
}

void devicePrimarySelection(void *data, wl_proxy *, wl_proxy *offer)
{
    replaceOffer(static_cast<State *>(data)->primaryOffer, offer);
}

struct SourceListener {
    void (*send)(void *, wl_proxy *, const char *, int32_t);
    void (*cancelled)(void *, wl_proxy *);
};
const SourceListener sourceListener = {sourceSend, sourceCancelled};

struct DeviceListener {
    void (*dataOffer)(void *, wl_proxy *, wl_proxy *);
    void (*selection)(void *, wl_proxy *, wl_proxy *);
    void (*finished)(void *, wl_proxy *);
    void (*primarySelection)(void *, wl_proxy *, wl_proxy *);
};
const DeviceListener deviceListener = {deviceDataOffer, deviceSelection, deviceFinished, devicePrimarySelection};

// ---- registry
void registryGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *state = static_cast<State *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !state->seat) {
        state->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        return;
    }
    // The standard protocol first; the older one where it is all there is.
    for (const Family *family : {&extFamily(), &wlrFamily()}) {
        if (std::strcmp(interface, family->manager.name) != 0)
            continue;
        if (state->family == &extFamily())
            return;
        if (state->manager)
            wl_proxy_destroy(state->manager);
        state->family = family;
        // Version 1 of either has all this program asks for.
        (void)version;
        state->manager = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &family->manager, 1));
        return;
    }
}

void registryGlobalRemove(void *, wl_registry *, uint32_t)
{
}

const wl_registry_listener registryListener = {registryGlobal, registryGlobalRemove};

void offerText(State &state, const std::string &text)
{
    auto *source = wl_proxy_marshal_flags(state.manager, CreateDataSource, &state.family->source,
                                          wl_proxy_get_version(state.manager), 0, nullptr);
    wl_proxy_add_listener(source, reinterpret_cast<void (**)(void)>(const_cast<SourceListener *>(&sourceListener)),
                          &state);
    for (const char *mime : MimeTypes)
        wl_proxy_marshal_flags(source, SourceOffer, nullptr, wl_proxy_get_version(source), 0, mime);
    wl_proxy_marshal_flags(state.device, SetSelection, nullptr, wl_proxy_get_version(state.device), 0, source);
    // The source that held the selection gets "cancelled" and goes then.
    state.source = source;
    state.text = text;
}

} // namespace

namespace WaylandClipboard {

Outcome serve(TextLines &texts)
{
    if (!std::getenv("WAYLAND_DISPLAY"))
        return Outcome::Unavailable;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return Outcome::Unavailable;

    State state;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &state);
    if (wl_display_roundtrip(display) < 0 || !state.manager || !state.seat) {
        wl_display_disconnect(display);
        return Outcome::Unavailable;
    }
    state.device = wl_proxy_marshal_flags(state.manager, GetDataDevice, &state.family->device,
                                          wl_proxy_get_version(state.manager), 0, nullptr, state.seat);
    wl_proxy_add_listener(state.device,
                          reinterpret_cast<void (**)(void)>(const_cast<DeviceListener *>(&deviceListener)), &state);
    offerText(state, texts.latest());

    // Until the clipboard went to another program and no more texts come;
    // the texts that come meanwhile replace one another.
    Outcome outcome = Outcome::Served;
    while (state.source || !texts.ended()) {
        if (state.finished) {
            outcome = Outcome::Failed;
            break;
        }
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            outcome = Outcome::Failed;
            break;
        }
        std::array<pollfd, 2> fds = {{{wl_display_get_fd(display), POLLIN, 0}, {texts.fd(), POLLIN, 0}}};
        const int ready = poll(fds.data(), texts.ended() ? 1 : 2, -1);
        if (ready < 0 && errno != EINTR) {
            wl_display_cancel_read(display);
            outcome = Outcome::Failed;
            break;
        }
        if (ready > 0 && fds[0].revents) {
            if (wl_display_read_events(display) < 0) {
                outcome = Outcome::Failed;
                break;
            }
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) {
            outcome = Outcome::Failed;
            break;
        }
        if (ready > 0 && !texts.ended() && fds[1].revents && texts.readAvailable())
            offerText(state, texts.latest());
    }
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return outcome;
}

} // namespace WaylandClipboard
