// SPDX-License-Identifier: MIT
// A clipboard manager for one handover, for tests: owns CLIPBOARD_MANAGER on
// the X server of DISPLAY, prints "ready" once it does, and when a program
// that owns the clipboard ends and asks it to save the clipboard
// (SAVE_TARGETS, as the freedesktop clipboard manager convention has it), it
// takes the clipboard's text, prints it on a line of its own and ends with
// status 0. Ends with status 1 after 60 seconds without a handover.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The next event, or none after `seconds` without one.
xcb_generic_event_t *next_event(xcb_connection_t *connection, int seconds)
{
    xcb_generic_event_t *event = xcb_poll_for_event(connection);
    while (!event) {
        struct pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
        if (poll(&wait, 1, seconds * 1000) <= 0)
            return nullptr;
        event = xcb_poll_for_event(connection);
        if (!event && xcb_connection_has_error(connection))
            return nullptr;
    }
    return event;
}

} // namespace

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("clipboard_manager: cannot open the display\n", stderr);
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_window_t window = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t manager = atom(connection, "CLIPBOARD_MANAGER");
    const xcb_atom_t save_targets = atom(connection, "SAVE_TARGETS");
    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t saved = atom(connection, "SORVANI_TEST_SAVED");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr);
    if (!owner || owner->owner != window) {
        std::fputs("clipboard_manager: another clipboard manager runs\n", stderr);
        return 2;
    }
    std::free(owner);
    std::puts("ready");
    std::fflush(stdout);

    xcb_selection_request_event_t request;
    for (;;) {
        xcb_generic_event_t *event = next_event(connection, 60);
        if (!event)
            return 1;
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            request = *reinterpret_cast<xcb_selection_request_event_t *>(event);
            std::free(event);
            if (request.selection == manager && request.target == save_targets)
                break;
            continue;
        }
        std::free(event);
    }
    // Take the text while its owner still serves it, then answer the owner.
    xcb_convert_selection(connection, window, clipboard, utf8, saved, request.time);
    xcb_flush(connection);
    bool received = false;
    std::string text;
    for (xcb_generic_event_t *event; !received && (event = next_event(connection, 10));) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 1, window, saved, XCB_ATOM_ANY, 0, 1 << 16), nullptr);
            if (property)
                text.assign(static_cast<const char *>(xcb_get_property_value(property)),
                            size_t(xcb_get_property_value_length(property)));
            std::free(property);
            received = true;
        }
        std::free(event);
    }
    xcb_selection_notify_event_t notify = {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
    // A round trip before leaving: a connection closed right after a request
    // may lose it in the X server, and the program would wait for the answer
    // until Qt gives up, five seconds later.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    if (!received)
        return 1;
    std::puts(text.c_str());
    return 0;
}
