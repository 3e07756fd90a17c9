#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

struct wl_compositor;
struct wl_cursor_theme;
struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace quorvel::pick::wlr {

// What the user does with the seat's pointer and keyboard, as the pick wants it.
struct SeatEvents {
    // The pointer is at (x, y) on `surface`, in the surface's own (logical) pixels.
    std::function<void(wl_surface* surface, double x, double y)> pointerAt;
    // A button went down: BTN_LEFT, BTN_RIGHT... (linux/input-event-codes.h).
    std::function<void(std::uint32_t button)> buttonPressed;
    // The wheel turned this many steps away from the user (negative: towards).
    std::function<void(int steps)> wheelTurned;
    // A key went down, or repeats while held: its symbol, and whether Shift is held.
    std::function<void(std::uint32_t keysym, bool shift)> keyPressed;
};

// The pointer and the keyboard of one seat, for surfaces of the program's own: a cross-hair
// from the cursor theme over them, keys read through the keymap the compositor sends (it may
// change with the keyboard used), and held keys repeated at the rate the compositor gives.
// Every object made is destroyed with it.
class SeatInput {
public:
    // `cursorScale`: the largest output scale, for a cursor sharp on every output.
    SeatInput(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, int cursorScale,
              SeatEvents events);
    ~SeatInput();
    SeatInput(const SeatInput&) = delete;
    SeatInput& operator=(const SeatInput&) = delete;

private:
    void Capabilities(std::uint32_t capabilities);
    void ShowCursor(std::uint32_t serial);
    void Keymap(int fd, std::uint32_t size);
    void Key(std::uint32_t key, bool pressed);
    void EndWheelFrame();

    wl_seat* seat_;
    wl_compositor* compositor_;
    wl_shm* shm_;
    int cursorScale_;
    SeatEvents events_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    wl_cursor_theme* cursorTheme_ = nullptr;
    wl_surface* cursorSurface_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* keyState_ = nullptr;
    wl_surface* pointerSurface_ = nullptr;
    int wheelSteps_ = 0;        // discrete steps in the pointer's current frame
    double wheelDistance_ = 0;  // the same, where the wheel has no steps
    QTimer repeat_;
    std::uint32_t repeatedKey_ = 0;
    int repeatInterval_ = 40;  // milliseconds; until the compositor says
    int repeatDelay_ = 400;
};

}  // namespace quorvel::pick::wlr
