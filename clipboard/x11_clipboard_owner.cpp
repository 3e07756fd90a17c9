#include "clipboard/x11_clipboard_owner.h"

#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "x11/xcb_reply.h"

namespace quorvel::clipboard {

namespace {

using x11::Owned;

// Set in an event's type when another client sent it (SendEvent), not the X server.
constexpr std::uint8_t kSentByAClient = 0x80;

// The atoms of the selection conventions (ICCCM and the freedesktop clipboard manager's), in
// the order of the names below; the offered types follow them.
enum Atom {
    kClipboard,
    kTargets,
    kTimestamp,
    kMultiple,
    kAtomPair,
    kManager,
    kSaveTargets,
    kSaveProperty,
    kUtf8String,
    kFixedAtoms
};
constexpr std::array<const char*, kFixedAtoms> kFixedAtomNames{
    "CLIPBOARD",  "TARGETS",           "TIMESTAMP",    "MULTIPLE",
    "ATOM_PAIR",  "CLIPBOARD_MANAGER", "SAVE_TARGETS", "_QUORVEL_SAVE_TARGETS",
    "UTF8_STRING"};

class X11ClipboardOwner {
public:
    X11ClipboardOwner(xcb_connection_t* connection, const ClipboardText& held)
        : connection_(connection), held_(held) {}

    // Interns the atoms and makes the window; false if the display refused either.
    bool Prepare(int screenNumber);
    enum class Taken { Held, ByALaterCopy, Refused };
    // Takes CLIPBOARD at the display's present time.
    Taken Take();
    // Asks a running clipboard manager, if any, to keep the text.
    void AskManagerToKeep();
    // Answers readers until the clipboard is another's, the manager has kept the text, or
    // the display has gone.
    void Serve();

private:
    xcb_timestamp_t PresentTime();
    std::vector<xcb_atom_t> Targets() const;
    bool Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
    bool ConvertMultiple(xcb_window_t requestor, xcb_atom_t property);
    void Answer(const xcb_selection_request_event_t& request);
    bool LostTheClipboard(const xcb_generic_event_t& event) const;
    bool ManagerKeepsIt(const xcb_generic_event_t& event) const;
    void Put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
             std::uint32_t count, const void* data);

    xcb_connection_t* connection_;
    const ClipboardText& held_;
    xcb_window_t window_ = XCB_NONE;
    xcb_timestamp_t since_ = XCB_CURRENT_TIME;
    // Whether a clipboard manager was asked to keep the text, and whether a reader (the
    // manager, as it keeps it) has been given the text since.
    bool managerAsked_ = false;
    bool servedSinceAsked_ = false;
    std::array<xcb_atom_t, kFixedAtoms> atoms_{};
    std::array<xcb_atom_t, kOfferedTypes.size()> offered_{};
};

bool X11ClipboardOwner::Prepare(int screenNumber) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : kFixedAtomNames) {
        cookies.push_back(xcb_intern_atom(connection_, 0, std::strlen(name), name));
    }
    for (const OfferedType& type : kOfferedTypes) {
        cookies.push_back(xcb_intern_atom(connection_, 0, std::strlen(type.name), type.name));
    }
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const auto reply = Owned(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        if (!reply) {
            return false;
        }
        (i < kFixedAtoms ? atoms_[i] : offered_[i - kFixedAtoms]) = reply->atom;
    }

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return false;
    }
    window_ = xcb_generate_id(connection_);
    // Its own property changes tell the display's time, which the selection is taken at.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    static constexpr char kTitle[] = "Quorvel clipboard";
    Put(window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof kTitle - 1, kTitle);
    return xcb_flush(connection_) > 0;
}

xcb_timestamp_t X11ClipboardOwner::PresentTime() {
    Put(window_, atoms_[kSaveProperty], XCB_ATOM_ATOM, 32, 0, nullptr);
    xcb_flush(connection_);
    while (auto event = Owned(xcb_wait_for_event(connection_))) {
        if ((event->response_type & ~kSentByAClient) == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            if (change->window == window_ && change->atom == atoms_[kSaveProperty]) {
                return change->time;
            }
        }
    }
    return XCB_CURRENT_TIME;
}

X11ClipboardOwner::Taken X11ClipboardOwner::Take() {
    since_ = PresentTime();
    xcb_set_selection_owner(connection_, window_, atoms_[kClipboard], since_);
    const auto owner = Owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atoms_[kClipboard]), nullptr));
    if (!owner || owner->owner == XCB_NONE) {
        return Taken::Refused;
    }
    // The display ignores a take older than the last one, and no clear event comes for it:
    // another owner by now took the clipboard at a later time than this one's.
    return owner->owner == window_ ? Taken::Held : Taken::ByALaterCopy;
}

void X11ClipboardOwner::AskManagerToKeep() {
    const auto manager = Owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atoms_[kManager]), nullptr));
    if (!manager || manager->owner == XCB_NONE) {
        return;
    }
    Put(window_, atoms_[kSaveProperty], XCB_ATOM_ATOM, 32, offered_.size(), offered_.data());
    xcb_convert_selection(connection_, window_, atoms_[kManager], atoms_[kSaveTargets],
                          atoms_[kSaveProperty], since_);
    xcb_flush(connection_);
    managerAsked_ = true;
}

std::vector<xcb_atom_t> X11ClipboardOwner::Targets() const {
    std::vector<xcb_atom_t> targets{atoms_[kTargets], atoms_[kTimestamp], atoms_[kMultiple]};
    targets.insert(targets.end(), offered_.begin(), offered_.end());
    return targets;
}

void X11ClipboardOwner::Put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                            std::uint8_t format, std::uint32_t count, const void* data) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format, count,
                        data);
}

bool X11ClipboardOwner::Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
    if (target == atoms_[kTargets]) {
        const std::vector<xcb_atom_t> targets = Targets();
        Put(requestor, property, XCB_ATOM_ATOM, 32, targets.size(), targets.data());
        return true;
    }
    if (target == atoms_[kTimestamp]) {
        Put(requestor, property, XCB_ATOM_INTEGER, 32, 1, &since_);
        return true;
    }
    for (std::size_t i = 0; i < offered_.size(); ++i) {
        if (target != offered_[i]) {
            continue;
        }
        const std::string content = *ContentFor(held_, kOfferedTypes[i].name);
        if (kOfferedTypes[i].encoding == Encoding::Colour) {
            Put(requestor, property, target, 16, content.size() / 2, content.data());
        } else {
            // TEXT may come in any encoding the reader can name; UTF-8 is one.
            const bool anyText = std::string_view(kOfferedTypes[i].name) == "TEXT";
            const xcb_atom_t type = anyText ? atoms_[kUtf8String] : target;
            Put(requestor, property, type, 8, content.size(), content.data());
        }
        return true;
    }
    return false;
}

bool X11ClipboardOwner::ConvertMultiple(xcb_window_t requestor, xcb_atom_t property) {
    const auto pairs = Owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, requestor, property, atoms_[kAtomPair], 0, 1024),
        nullptr));
    if (!pairs || pairs->format != 32 || pairs->type != atoms_[kAtomPair]) {
        return false;
    }
    auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(pairs.get()));
    const int count = xcb_get_property_value_length(pairs.get()) / 4;
    // Each pair is a target and the property its content goes to: None where refused.
    for (int i = 0; i + 1 < count; i += 2) {
        if (atoms[i] == atoms_[kMultiple] || !Convert(requestor, atoms[i], atoms[i + 1])) {
            atoms[i + 1] = XCB_NONE;
        }
    }
    Put(requestor, property, atoms_[kAtomPair], 32, count, atoms);
    return true;
}

void X11ClipboardOwner::Answer(const xcb_selection_request_event_t& request) {
    // A reader of the old conventions names no property: the target is used as one.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    const bool current = request.time == XCB_CURRENT_TIME || request.time >= since_;
    bool converted = false;
    if (request.selection == atoms_[kClipboard] && current) {
        converted = request.target == atoms_[kMultiple]
                        ? ConvertMultiple(request.requestor, property)
                        : Convert(request.requestor, request.target, property);
    }
    // TARGETS and TIMESTAMP say what is there, not the text.
    const bool textGiven =
        converted && request.target != atoms_[kTargets] && request.target != atoms_[kTimestamp];
    servedSinceAsked_ = servedSinceAsked_ || (managerAsked_ && textGiven);
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = converted ? property : XCB_NONE;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
}

// Only the X server says the clipboard went to another owner: a SelectionClear that another
// client sent (any client may send any event to any window) is no reason to let go of it.
bool X11ClipboardOwner::LostTheClipboard(const xcb_generic_event_t& event) const {
    const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
    return (event.response_type & kSentByAClient) == 0 && clear.selection == atoms_[kClipboard] &&
           clear.owner == window_;
}

// A clipboard manager's answer comes through SendEvent, as every SelectionNotify does, so its
// sender cannot be told: it counts only as the answer to a request made, once the manager may
// have read the text.
bool X11ClipboardOwner::ManagerKeepsIt(const xcb_generic_event_t& event) const {
    const auto& saved = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
    return managerAsked_ && servedSinceAsked_ && saved.requestor == window_ &&
           saved.selection == atoms_[kManager] && saved.target == atoms_[kSaveTargets] &&
           saved.property != XCB_NONE;
}

void X11ClipboardOwner::Serve() {
    // Every answer is one property written and one event sent: a reader that never reads what
    // it asked for holds nothing up.
    while (auto event = Owned(xcb_wait_for_event(connection_))) {
        switch (event->response_type & ~kSentByAClient) {
            case XCB_SELECTION_REQUEST:
                Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event.get()));
                break;
            case XCB_SELECTION_CLEAR:
                if (LostTheClipboard(*event)) {
                    return;
                }
                break;
            case XCB_SELECTION_NOTIFY:
                if (ManagerKeepsIt(*event)) {
                    return;
                }
                break;
            default: break;
        }
        xcb_flush(connection_);
    }
}

}  // namespace

std::string ServeX11Clipboard(const char* display, const ClipboardText& held, ReadyReport& report) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return std::string("cannot open the X display ") + display;
    }
    std::string problem;
    {
        X11ClipboardOwner owner(connection, held);
        using Taken = X11ClipboardOwner::Taken;
        const auto taken = owner.Prepare(screen) ? owner.Take() : Taken::Refused;
        if (taken == Taken::Refused) {
            problem = "the X display did not let the clipboard be taken";
        } else {
            report.Ready();
            if (taken == Taken::Held) {
                owner.AskManagerToKeep();
                owner.Serve();
            }
        }
    }
    xcb_disconnect(connection);
    return problem;
}

}  // namespace quorvel::clipboard
