/*
 * Turns one Wayland seat's pointer and keyboard into the pick's SeatEvents callbacks. The
 * constructor listens on the seat, and its capabilities event gets or releases the pointer and
 * keyboard objects. Each of these has one static listener whose handlers cast the user data back
 * to this SeatInput. On entry the pointer surface is recorded and a themed cursor is set; later
 * motion is reported against that surface. Wheel events are summed until their frame ends. The
 * keymap the compositor sends feeds an xkb state that turns key codes into symbols, and a QTimer
 * re-sends a held key at the compositor's rate.
 */
#include "pick/wlroots/wlr_seat_input.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace quorvel::pick::wlr {

namespace {

// In logical pixels. It is used when XCURSOR_SIZE is unset, not a number, zero or negative, and is
// multiplied by the cursor scale when the theme is loaded.
constexpr int kDefaultCursorSize = 24;

// The cross-hair by the names cursor themes give it, and the arrow every theme has, should
// a theme lack both.
constexpr const char* kCursorNames[] = {"crosshair", "cross", "tcross", "left_ptr"};

// Keys carry Linux input codes; xkbcommon counts from 8, as X did.
constexpr std::uint32_t kXkbKeycodeOffset = 8;

// XCURSOR_SIZE=32 gives 32; XCURSOR_SIZE=0 or XCURSOR_SIZE=big gives 24.
int CursorSize() {
    bool ok = false;
    const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE", &ok);
    return ok && size > 0 ? size : kDefaultCursorSize;
}

}  // namespace

// The scale is kept at 1 or more, because the cursor surface's buffer scale is set to it and the
// hotspot is divided by it. The destructor releases only what this object made, not the seat,
// compositor or shm it is given.
SeatInput::SeatInput(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, int cursorScale,
                     SeatEvents events)
    : seat_(seat),
      compositor_(compositor),
      shm_(shm),
      cursorScale_(std::max(1, cursorScale)),
      events_(std::move(events)) {
    // One listener serves every instance; the instance comes back as the data pointer passed to
    // wl_seat_add_listener.
    static const wl_seat_listener listener = {
        .capabilities =
            [](void* data, wl_seat*, std::uint32_t capabilities) {
                static_cast<SeatInput*>(data)->Capabilities(capabilities);
            },
        .name = [](void*, wl_seat*, const char*) {},
    };
    // Made before any keymap can arrive, since every keymap is compiled in this context.
    xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    repeat_.setSingleShot(false);
    // The first timeout comes after repeatDelay_, and each timeout then sets the interval to
    // repeatInterval_. With a delay of 400 and a rate of 25, a held key fires at 400 ms, then
    // every 40 ms.
    QObject::connect(&repeat_, &QTimer::timeout, [this] {
        repeat_.setInterval(repeatInterval_);
        Key(repeatedKey_, true);
    });
    wl_seat_add_listener(seat_, &listener, this);
}

// Pointer and keyboard are released, not destroyed. The xkb unref calls do nothing on null, as
// when no keymap ever came.
SeatInput::~SeatInput() {
    if (pointer_ != nullptr) {
        wl_pointer_release(pointer_);
    }
    if (keyboard_ != nullptr) {
        wl_keyboard_release(keyboard_);
    }
    if (cursorSurface_ != nullptr) {
        wl_surface_destroy(cursorSurface_);
    }
    if (cursorTheme_ != nullptr) {
        wl_cursor_theme_destroy(cursorTheme_);
    }
    xkb_state_unref(keyState_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(xkb_);
}

// Runs on every capabilities event. A device is asked for only when its bit appears and is
// released only when the bit goes, so an event repeating the same bits changes nothing.
void SeatInput::Capabilities(std::uint32_t capabilities) {
    static const wl_pointer_listener pointerListener = {
        .enter =
            [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
               wl_fixed_t y) {
                auto& input = *static_cast<SeatInput*>(data);
                // Recorded first, so motion events, which carry no surface, can be placed on it.
                // The cursor needs the serial of this enter.
                input.pointerSurface_ = surface;
                input.ShowCursor(serial);
                input.events_.pointerAt(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
            },
        .leave = [](void* data, wl_pointer*, std::uint32_t,
                    wl_surface*) { static_cast<SeatInput*>(data)->pointerSurface_ = nullptr; },
        .motion =
            [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
                auto& input = *static_cast<SeatInput*>(data);
                // Motion after a leave, or before any enter, has no surface and is dropped.
                if (input.pointerSurface_ != nullptr) {
                    input.events_.pointerAt(input.pointerSurface_, wl_fixed_to_double(x),
                                            wl_fixed_to_double(y));
                }
            },
        .button =
            [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
               std::uint32_t state) {
                // Releases are ignored; only presses reach the pick.
                if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
                    // A copy: the pick may end, and this input go, in it.
                    const auto pressed = static_cast<SeatInput*>(data)->events_.buttonPressed;
                    pressed(button);
                }
            },
        .axis =
            [](void* data, wl_pointer* pointer, std::uint32_t, std::uint32_t axis,
               wl_fixed_t value) {
                auto& input = *static_cast<SeatInput*>(data);
                // Horizontal scrolling is ignored.
                if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) {
                    return;
                }
                // The distance only decides the direction, and only when no discrete steps came in
                // the same frame.
                input.wheelDistance_ += wl_fixed_to_double(value);
                // Before frames, each event stands alone.
                if (wl_pointer_get_version(pointer) < WL_POINTER_FRAME_SINCE_VERSION) {
                    input.EndWheelFrame();
                }
            },
        .frame = [](void* data, wl_pointer*) { static_cast<SeatInput*>(data)->EndWheelFrame(); },
        .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
        .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        .axis_discrete =
            [](void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete) {
                // axis_value120 is ignored, so only these whole steps and the continuous distance
                // count.
                if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) {
                    static_cast<SeatInput*>(data)->wheelSteps_ += discrete;
                }
            },
        .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    };
    static const wl_keyboard_listener keyboardListener = {
        .keymap =
            [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
               std::uint32_t size) {
                // Keymaps in any other format are ignored. The descriptor is the client's to close
                // in every case.
                if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
                    static_cast<SeatInput*>(data)->Keymap(fd, size);
                }
                close(fd);
            },
        .enter = [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
        .leave = [](void* data, wl_keyboard*, std::uint32_t,
                    wl_surface*) { static_cast<SeatInput*>(data)->repeat_.stop(); },
        .key =
            [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
               std::uint32_t state) {
                // A release goes to Key as well, where it stops the repeat of that key.
                static_cast<SeatInput*>(data)->Key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
            },
        .modifiers =
            [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
               std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
                auto& input = *static_cast<SeatInput*>(data);
                // Modifiers that arrive before any keymap have no state to go into. Shift as read
                // in Key follows this state.
                if (input.keyState_ != nullptr) {
                    xkb_state_update_mask(input.keyState_, depressed, latched, locked, 0, 0, group);
                }
            },
        .repeat_info =
            [](void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
                // A rate of 25 gives 40 ms. A rate of 2000 gives 1000/2000 = 0, raised to 1 ms. A
                // negative delay becomes 0.
                auto& input = *static_cast<SeatInput*>(data);
                // A rate of 0 turns repeating off.
                input.repeatInterval_ = rate > 0 ? std::max(1, 1000 / rate) : 0;
                input.repeatDelay_ = std::max(0, delay);
            },
    };
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0 && pointer_ == nullptr) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &pointerListener, this);
    } else if ((capabilities & WL_SEAT_CAPABILITY_POINTER) == 0 && pointer_ != nullptr) {
        // The surface is forgotten as well, so a later pointer reports nothing until it enters
        // again.
        wl_pointer_release(pointer_);
        pointer_ = nullptr;
        pointerSurface_ = nullptr;
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && keyboard_ == nullptr) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &keyboardListener, this);
    } else if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) == 0 && keyboard_ != nullptr) {
        wl_keyboard_release(keyboard_);
        keyboard_ = nullptr;
        // With no keyboard, no release would ever stop the held key's repeat.
        repeat_.stop();
    }
}

// The theme and the surface are made once, on the first enter. The theme's size is in buffer
// pixels: 24 × scale 2 = 48. The buffer scale brings that back to 24 logical pixels, and the
// hotspot is divided to match, so a hotspot at 24 becomes 12.
void SeatInput::ShowCursor(std::uint32_t serial) {
    if (cursorTheme_ == nullptr) {
        const QByteArray theme = qgetenv("XCURSOR_THEME");
        // An empty XCURSOR_THEME passes null, which loads the default theme.
        cursorTheme_ = wl_cursor_theme_load(theme.isEmpty() ? nullptr : theme.constData(),
                                            CursorSize() * cursorScale_, shm_);
        cursorSurface_ = wl_compositor_create_surface(compositor_);
        wl_surface_set_buffer_scale(cursorSurface_, cursorScale_);
    }
    wl_cursor* cursor = nullptr;
    // The first name the theme has wins. If the theme failed to load, no cursor is found.
    for (const char* name : kCursorNames) {
        if (cursorTheme_ != nullptr &&
            (cursor = wl_cursor_theme_get_cursor(cursorTheme_, name)) != nullptr) {
            break;
        }
    }
    if (cursor == nullptr || cursor->image_count == 0) {
        return;  // the compositor's own cursor stays
    }
    // Only the first image is shown, so an animated cursor stays still.
    wl_cursor_image* image = cursor->images[0];
    wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    wl_pointer_set_cursor(pointer_, serial, cursorSurface_,
                          static_cast<std::int32_t>(image->hotspot_x) / cursorScale_,
                          static_cast<std::int32_t>(image->hotspot_y) / cursorScale_);
}

// The map is private and read-only. strnlen keeps the text within `size` whether or not the
// compositor's terminating NUL is counted.
void SeatInput::Keymap(int fd, std::uint32_t size) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED) {
        return;
    }
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(
        xkb_, static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size),
        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The keymap is compiled from the text, so the mapping is let go at once.
    munmap(text, size);
    // A keymap that fails to compile leaves the old keymap and state in use.
    if (keymap == nullptr) {
        return;
    }
    // A fresh state starts with no modifiers until the next modifiers event. The repeat stops
    // because the held key's code may mean something else now.
    xkb_state_unref(keyState_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    keyState_ = xkb_state_new(keymap_);
    repeat_.stop();
}

void SeatInput::Key(std::uint32_t key, bool pressed) {
    // Keys that come before any keymap are dropped.
    if (keyState_ == nullptr) {
        return;
    }
    // Linux's KEY_A, 30, becomes xkb keycode 38.
    const xkb_keycode_t code = key + kXkbKeycodeOffset;
    if (!pressed) {
        // Releasing some other key leaves the held key repeating.
        if (key == repeatedKey_) {
            repeat_.stop();
        }
        return;
    }
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(keyState_, code);
    const bool shift =
        xkb_state_mod_name_is_active(keyState_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
    // A repeat from the timer has the same key while the timer runs, so the timer is not
    // restarted. A fresh press of any key restarts it with the full delay, and a new key takes the
    // repeat over.
    if (!repeat_.isActive() || key != repeatedKey_) {
        repeat_.stop();
        // Keys the keymap marks as not repeating, such as modifiers, never start the timer.
        if (repeatInterval_ > 0 && xkb_keymap_key_repeats(keymap_, code) != 0) {
            repeatedKey_ = key;
            repeat_.start(repeatDelay_);
        }
    }
    // Last, and a copy: the pick may end, and this input go, in it.
    const auto keyPressed = events_.keyPressed;
    keyPressed(symbol, shift);
}

// One turn of the wheel may come as several events of one frame.
void SeatInput::EndWheelFrame() {
    // A frame with 1 discrete step and a distance of 15 gives 1, passed on as -1. A touchpad frame
    // with no steps and a distance of -3.5 gives -1, passed on as 1. Both sums are cleared before
    // the callback runs.
    int steps = wheelSteps_;
    if (steps == 0 && wheelDistance_ != 0) {
        steps = wheelDistance_ > 0 ? 1 : -1;
    }
    wheelSteps_ = 0;
    wheelDistance_ = 0;
    if (steps != 0) {
        // Positive values scroll down, towards the user.
        events_.wheelTurned(-steps);
    }
}

}  // namespace quorvel::pick::wlr
