// Sends the clipboard's owner an event it did not ask for, as any X client can: the events
// that end an owner's serving when the X server or a clipboard manager sends them.
//   clear    a SelectionClear for CLIPBOARD, as the X server sends when another client takes it
//   saved    a SelectionNotify saying the clipboard manager saved the text, as a manager
//            answers SAVE_TARGETS
// Exits once the X server has taken the event: 0, or 1 when no client owns CLIPBOARD.
// Usage: forged_event clear|saved   (on $DISPLAY)
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "x11/xcb_reply.h"

namespace {

using quorvel::x11::Owned;

xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view kind = argc == 2 ? argv[1] : "";
    if (kind != "clear" && kind != "saved") {
        std::fputs("Usage: forged_event clear|saved\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("forged_event: no X display\n", stderr);
        xcb_disconnect(connection);
        return 2;
    }
    const xcb_atom_t clipboard = AtomNamed(connection, "CLIPBOARD");
    const auto owner = Owned(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    if (!owner || owner->owner == XCB_NONE) {
        std::fputs("forged_event: nobody owns CLIPBOARD\n", stderr);
        xcb_disconnect(connection);
        return 1;
    }
    // Both events are 32 bytes, as xcb_send_event sends.
    char event[32]{};
    if (kind == "clear") {
        auto& clear = *reinterpret_cast<xcb_selection_clear_event_t*>(event);
        clear.response_type = XCB_SELECTION_CLEAR;
        clear.time = XCB_CURRENT_TIME;
        clear.owner = owner->owner;
        clear.selection = clipboard;
    } else {
        auto& saved = *reinterpret_cast<xcb_selection_notify_event_t*>(event);
        saved.response_type = XCB_SELECTION_NOTIFY;
        saved.time = XCB_CURRENT_TIME;
        saved.requestor = owner->owner;
        saved.selection = AtomNamed(connection, "CLIPBOARD_MANAGER");
        saved.target = AtomNamed(connection, "SAVE_TARGETS");
        saved.property = AtomNamed(connection, "_QUORVEL_SAVE_TARGETS");
    }
    // No event mask: the event goes to the client that made the window.
    xcb_send_event(connection, 0, owner->owner, XCB_EVENT_MASK_NO_EVENT, event);
    Owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return 0;
}
