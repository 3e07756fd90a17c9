// A clipboard manager on an X display, as the freedesktop.org clipboard manager convention
// describes one, for the tests: it owns CLIPBOARD_MANAGER; asked to SAVE_TARGETS, it fetches
// UTF8_STRING, application/x-color and image/png from the clipboard's owner in one MULTIPLE
// request, prints what it got (the text, the colour's bytes in hexadecimal, and each type
// refused), answers the save, and once the owner has gone, owns CLIPBOARD itself and serves
// the text as UTF8_STRING. Prints "ready" once it is the manager.
// Usage: clipboard_manager   (on $DISPLAY; it runs until it is ended)
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Indexes both kNames and atoms, and kCount sizes both arrays; the _TEST_ names are properties on
// our own window that receive the fetched data.
enum Atom {
    kClipboard,
    kManager,
    kSaveTargets,
    kMultiple,
    kAtomPair,
    kUtf8,
    kColour,
    kPng,
    kPairs,
    kText,
    kColourBytes,
    kPicture,
    kCount
};
// This order must match the enum's, or NameOf and every atoms[] lookup name the wrong atom.
constexpr std::array<const char*, kCount> kNames{
    "CLIPBOARD",   "CLIPBOARD_MANAGER", "SAVE_TARGETS",        "MULTIPLE",
    "ATOM_PAIR",   "UTF8_STRING",       "application/x-color", "image/png",
    "_TEST_PAIRS", "_TEST_TEXT",        "_TEST_COLOUR",        "_TEST_PICTURE"};

xcb_connection_t* connection;
xcb_window_t window;
std::array<xcb_atom_t, kCount> atoms;

// Reads from our own window and deletes the property as it reads; at most 1024 32-bit units (4096
// bytes) are returned, and a missing reply gives an empty string.
std::string PropertyOf(xcb_atom_t property) {
    auto* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string value;
    if (reply != nullptr) {
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

// A property of XCB_NONE tells the requestor that the request was refused.
void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // With no event mask, the event goes to the client that created the requestor window.
    xcb_send_event(connection, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
}

// Used only for printing refused targets; an atom not among ours prints as "?".
const char* NameOf(xcb_atom_t atom) {
    for (int i = 0; i < kCount; ++i) {
        if (atoms[i] == atom) {
            return kNames[i];
        }
    }
    return "?";
}

// Gets a server timestamp without changing any data: appending zero bytes still makes a
// PropertyNotify that carries the time, which ICCCM asks for instead of CurrentTime when taking a
// selection.
xcb_timestamp_t PresentTime() {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atoms[kPairs], XCB_ATOM_ATOM, 32,
                        0, nullptr);
    xcb_flush(connection);
    while (auto* event = xcb_wait_for_event(connection)) {
        // The mask strips the bit that marks events sent with SendEvent.
        const bool change = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        const auto time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (change) {
            return time;
        }
    }
    // The connection ended before any PropertyNotify arrived.
    std::exit(1);
}

}  // namespace

int main() {
    int screen = 0;
    connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        return 1;
    }
    // Each atom is interned with a round trip of its own, before any event handling starts.
    for (int i = 0; i < kCount; ++i) {
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(kNames[i]), kNames[i]), nullptr);
        atoms[i] = reply->atom;
        std::free(reply);
    }
    window = xcb_generate_id(connection);
    // PresentTime depends on this mask to receive its PropertyNotify.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window,
                      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_set_selection_owner(connection, window, atoms[kManager], PresentTime());
    // The test waits for this line before it starts the program that owns the clipboard.
    std::puts("ready");
    std::fflush(stdout);

    // The SAVE_TARGETS request is kept so it can be answered once the MULTIPLE conversion reports
    // back.
    xcb_selection_request_event_t save{};
    std::string text;
    bool waitingForOwnerToGo = false;
    for (;;) {
        xcb_flush(connection);
        // Polling rather than waiting lets the loop check, every 20 ms, whether the owner has
        // gone.
        auto* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection)) {
                // A broken connection, as when the display goes away, ends the manager with status
                // 0.
                return 0;
            }
            if (waitingForOwnerToGo) {
                auto* owner = xcb_get_selection_owner_reply(
                    connection, xcb_get_selection_owner(connection, atoms[kClipboard]), nullptr);
                // Only after a successful save does the manager take CLIPBOARD, and only once,
                // when it has no owner.
                if (owner != nullptr && owner->owner == XCB_NONE) {
                    xcb_set_selection_owner(connection, window, atoms[kClipboard],
                                            XCB_CURRENT_TIME);
                    waitingForOwnerToGo = false;
                }
                std::free(owner);
            }
            usleep(20000);
            continue;
        }
        switch (event->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST: {
                const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
                if (request.selection == atoms[kManager] && request.target == atoms[kSaveTargets]) {
                    save = request;
                    // The pairs are (target, property) pairs; the owner stores each target on its
                    // property and replaces a refused target's property atom in this list with
                    // None.
                    const xcb_atom_t pairs[] = {atoms[kUtf8],        atoms[kText], atoms[kColour],
                                                atoms[kColourBytes], atoms[kPng],  atoms[kPicture]};
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[kPairs],
                                        atoms[kAtomPair], 32, 6, pairs);
                    xcb_convert_selection(connection, window, atoms[kClipboard], atoms[kMultiple],
                                          atoms[kPairs], request.time);
                } else if (request.selection == atoms[kClipboard] &&
                           request.target == atoms[kUtf8]) {
                    // Serves the saved text, which is empty until a save succeeds.
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                        request.property, atoms[kUtf8], 8, text.size(),
                                        text.data());
                    Notify(request, request.property);
                } else {
                    Notify(request, XCB_NONE);
                }
                break;
            }
            case XCB_SELECTION_NOTIFY: {
                const auto* got = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                // Only the answer to our own MULTIPLE request is handled.
                if (got->selection != atoms[kClipboard] || got->target != atoms[kMultiple]) {
                    break;
                }
                std::string refused;
                if (got->property != XCB_NONE) {
                    const std::string pairs = PropertyOf(atoms[kPairs]);
                    const auto* pair = reinterpret_cast<const xcb_atom_t*>(pairs.data());
                    // There are four bytes per atom, and the loop steps one pair at a time: 6
                    // atoms make 24 bytes, so i is 0, 2 and 4, and an odd last atom is ignored.
                    for (std::size_t i = 0; i + 1 < pairs.size() / 4; i += 2) {
                        if (pair[i + 1] == XCB_NONE) {
                            refused += std::string(" refused:") + NameOf(pair[i]);
                        }
                    }
                    // When the whole conversion was refused, text keeps what an earlier save gave.
                    text = PropertyOf(atoms[kText]);
                }
                std::string colour;
                for (const unsigned char byte : PropertyOf(atoms[kColourBytes])) {
                    char hex[3];
                    // One byte becomes two lower-case hex digits: 10 gives "0a".
                    std::snprintf(hex, sizeof hex, "%02x", byte);
                    colour += hex;
                }
                std::printf("saved %s %s%s\n", text.c_str(), colour.c_str(), refused.c_str());
                std::fflush(stdout);
                // An empty property of type NULL says the targets are saved.
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, save.requestor,
                                    save.property, XCB_ATOM_NONE, 32, 0, nullptr);
                // A refused conversion refuses the save in turn, with None.
                Notify(save, got->property != XCB_NONE ? save.property : XCB_NONE);
                waitingForOwnerToGo = got->property != XCB_NONE;
                break;
            }
            default: break;
        }
        // Every case breaks out of the switch to this point, so each event is freed exactly once.
        std::free(event);
    }
}
