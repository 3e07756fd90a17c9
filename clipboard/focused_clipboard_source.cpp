/*
 * Sets the Wayland selection through the core data-device protocol by first earning the keyboard
 * focus. Serve listens on the seat and shell, uses one roundtrip to get a keyboard, maps a
 * one-pixel toplevel, and dispatches until the keyboard's enter event leaves its serial in
 * FocusWindow. With that serial it creates a data source offering every type in kOfferedTypes and
 * sets it as the selection. It then destroys the window and hands the display to ServeSelection,
 * together with the flag that OnCancelled sets. ServeFocusedClipboard first checks that every
 * global this takes is present.
 */
#include "clipboard/focused_clipboard_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "clipboard/wayland_selection.h"
#include "xdg-shell-client-protocol.h"

namespace quorvel::clipboard {

namespace {

// How long the window waits for the focus: a desktop that withholds it from a new window
// (focus-stealing prevention) is not waited out.
constexpr std::chrono::milliseconds kFocusTimeout{2000};

// xdg_wm_base expects every ping to be answered with a pong carrying the same serial, even while
// the window only waits for the focus.
void OnPing(void*, xdg_wm_base* shell, std::uint32_t serial) {
    xdg_wm_base_pong(shell, serial);
}
constexpr xdg_wm_base_listener kShellListener{OnPing};

// The window and what it needs until the focus comes.
struct FocusWindow {
    wl_surface* surface = nullptr;
    xdg_surface* shellSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_buffer* buffer = nullptr;
    // Created once from the seat's capabilities; it outlives DestroyWindow and is destroyed at the
    // end of Serve.
    wl_keyboard* keyboard = nullptr;
    // Empty until a keyboard enter arrives; its presence ends WaitForFocus, and its value is the
    // serial passed to wl_data_device_set_selection.
    std::optional<std::uint32_t> focusSerial;
};

// The null check keeps a repeated capabilities event from requesting a second keyboard.
void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    auto& window = *static_cast<FocusWindow*>(data);
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && window.keyboard == nullptr) {
        window.keyboard = wl_seat_get_keyboard(seat);
    }
}
constexpr wl_seat_listener kSeatListener{OnCapabilities, nullptr};

// The keymap's file descriptor arrives open in this process; no keymap is needed, so it is closed
// at once rather than left open.
void OnKeymap(void*, wl_keyboard*, std::uint32_t, int fd, std::uint32_t) {
    close(fd);
}
void OnEnter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface*, wl_array*) {
    static_cast<FocusWindow*>(data)->focusSerial = serial;
}
// Leave, key and modifier events carry nothing this window needs, but the listener still gets a
// function for each event it receives.
void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
constexpr wl_keyboard_listener kKeyboardListener{OnKeymap, OnEnter,     OnLeave,
                                                 OnKey,    OnModifiers, nullptr};

// The configure is acknowledged before the commit, and attaching the pixel here gives the surface
// its first content, which is what maps the toplevel so it can receive the focus.
void OnSurfaceConfigure(void* data, xdg_surface* shellSurface, std::uint32_t serial) {
    const auto& window = *static_cast<FocusWindow*>(data);
    xdg_surface_ack_configure(shellSurface, serial);
    wl_surface_attach(window.surface, window.buffer, 0, 0);
    wl_surface_damage(window.surface, 0, 0, 1, 1);
    wl_surface_commit(window.surface);
}
constexpr xdg_surface_listener kShellSurfaceListener{OnSurfaceConfigure};

// The suggested size is ignored, since the buffer stays 1×1, and a close request is ignored, since
// the window lasts only until the focus comes.
void OnToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void OnClose(void*, xdg_toplevel*) {}
constexpr xdg_toplevel_listener kToplevelListener{OnToplevelConfigure, OnClose, nullptr, nullptr};

// One transparent pixel, in shared memory that is let go once the compositor holds it.
wl_buffer* TransparentPixel(wl_shm* shm) {
    // Four bytes are one ARGB8888 pixel (width 1, stride 4); ftruncate fills them with zeros, so
    // the alpha is 0 and the pixel is transparent.
    const int fd = memfd_create("quorvel-clipboard", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 4) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, 4);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// Dispatches until the window has the focus, the time is up, or the connection fails.
bool WaitForFocus(wl_display* display, const FocusWindow& window) {
    // The deadline is fixed once, so the total wait stays at kFocusTimeout however many events
    // come; for example, 1500 ms in, the poll is given 500 ms.
    const auto deadline = std::chrono::steady_clock::now() + kFocusTimeout;
    while (!window.focusSerial) {
        // prepare_read fails while events are already queued, so those events are dispatched
        // first, before this thread may block on the socket.
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                return false;
            }
        }
        // Flushing sends the commits, acks and pongs before the poll sleeps; without it, the
        // compositor might never see the window.
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            // After a successful prepare_read, a wait that times out or fails must cancel the read
            // it announced.
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            return false;
        }
    }
    return true;
}

// Destroys the toplevel before its xdg_surface and that before the wl_surface, the order xdg-shell
// requires. Nulling the pointers makes a second call do nothing, and the keyboard is left for
// Serve.
void DestroyWindow(FocusWindow& window) {
    if (window.toplevel != nullptr) {
        xdg_toplevel_destroy(window.toplevel);
    }
    if (window.shellSurface != nullptr) {
        xdg_surface_destroy(window.shellSurface);
    }
    if (window.surface != nullptr) {
        wl_surface_destroy(window.surface);
    }
    if (window.buffer != nullptr) {
        wl_buffer_destroy(window.buffer);
    }
    window.toplevel = nullptr;
    window.shellSurface = nullptr;
    window.surface = nullptr;
    window.buffer = nullptr;
}

// Listener state for the data source; held refers to the caller's text, and replaced turns true
// when another client's selection cancels this source.
struct Serving {
    const ClipboardText& held;
    bool replaced = false;
};

void OnTarget(void*, wl_data_source*, const char*) {}
// Each reader's request brings the asked type and a pipe, and SendContent answers it with the held
// content.
void OnSend(void* data, wl_data_source*, const char* type, int fd) {
    SendContent(static_cast<Serving*>(data)->held, type, fd);
}
void OnCancelled(void* data, wl_data_source*) {
    static_cast<Serving*>(data)->replaced = true;
}
constexpr wl_data_source_listener kSourceListener{OnTarget, OnSend,  OnCancelled,
                                                  nullptr,  nullptr, nullptr};

// The device announces every selection as an offer to read: none is read here.
void OnDataOffer(void*, wl_data_device*, wl_data_offer*) {}
// Offers sent to this client are destroyed at once so their proxies don't pile up; the bare
// data_offer announcement needs nothing, because the enter or selection event that follows carries
// the same offer.
void OnDragEnter(void*, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                 wl_data_offer* offer) {
    if (offer != nullptr) {
        wl_data_offer_destroy(offer);
    }
}
void OnDragLeave(void*, wl_data_device*) {}
void OnMotion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void OnDrop(void*, wl_data_device*) {}
void OnSelection(void*, wl_data_device*, wl_data_offer* offer) {
    if (offer != nullptr) {
        wl_data_offer_destroy(offer);
    }
}
constexpr wl_data_device_listener kDeviceListener{OnDataOffer, OnDragEnter, OnDragLeave,
                                                  OnMotion,    OnDrop,      OnSelection};

std::string Serve(wl_display* display, const WaylandGlobals& globals, const ClipboardText& held,
                  ReadyReport& report) {
    FocusWindow window;
    // The listener is attached before the roundtrip, so the seat's capabilities land in this
    // window.
    wl_seat_add_listener(globals.seat, &kSeatListener, &window);
    xdg_wm_base_add_listener(globals.shell, &kShellListener, nullptr);
    // Without a keyboard no enter event can come, and so there is no serial to set the selection
    // with.
    if (wl_display_roundtrip(display) < 0 || window.keyboard == nullptr) {
        return "the compositor's seat has no keyboard to give a window the focus";
    }
    wl_keyboard_add_listener(window.keyboard, &kKeyboardListener, &window);
    // A null buffer is tolerated here; the window is still created, but focused becomes false
    // without any wait.
    window.buffer = TransparentPixel(globals.shm);
    window.surface = wl_compositor_create_surface(globals.compositor);
    window.shellSurface = xdg_wm_base_get_xdg_surface(globals.shell, window.surface);
    xdg_surface_add_listener(window.shellSurface, &kShellSurfaceListener, &window);
    window.toplevel = xdg_surface_get_toplevel(window.shellSurface);
    xdg_toplevel_add_listener(window.toplevel, &kToplevelListener, nullptr);
    xdg_toplevel_set_title(window.toplevel, "Quorvel");
    xdg_toplevel_set_app_id(window.toplevel, QUORVEL_APP_ID);
    // This first commit carries no buffer; it asks the compositor for the initial configure, which
    // OnSurfaceConfigure answers.
    wl_surface_commit(window.surface);

    Serving serving{held};
    wl_data_source* source = nullptr;
    wl_data_device* device = nullptr;
    const bool focused = window.buffer != nullptr && WaitForFocus(display, window);
    if (focused) {
        source = wl_data_device_manager_create_data_source(globals.dataDevices);
        wl_data_source_add_listener(source, &kSourceListener, &serving);
        // Every type is offered before the selection is set, so readers see the full list from the
        // start.
        for (const OfferedType& type : kOfferedTypes) {
            wl_data_source_offer(source, type.name);
        }
        device = wl_data_device_manager_get_data_device(globals.dataDevices, globals.seat);
        wl_data_device_add_listener(device, &kDeviceListener, nullptr);
        wl_data_device_set_selection(device, source, *window.focusSerial);
    }
    // The window has done its part: the selection outlives the focus.
    DestroyWindow(window);
    // serving.replaced is handed over by reference, since OnCancelled sets it during
    // ServeSelection's dispatching.
    const std::string problem =
        focused ? ServeSelection(display, serving.replaced, report)
                : "the compositor gave the clipboard's window no keyboard focus";
    if (device != nullptr) {
        wl_data_device_destroy(device);
    }
    if (source != nullptr) {
        wl_data_source_destroy(source);
    }
    // Not null here: Serve returned early at the keyboard check when the seat gave none.
    wl_keyboard_destroy(window.keyboard);
    return problem;
}

}  // namespace

std::string ServeFocusedClipboard(const WaylandConnection& connection, const ClipboardText& held,
                                  ReadyReport& report) {
    const WaylandGlobals& globals = connection.globals();
    std::string missing;
    // Five globals are needed; for example, when the shm and seat globals are missing, the reason
    // reads "the compositor offers no wl_shm, wl_seat for a window to take the focus".
    const std::pair<const void*, const wl_interface*> needed[] = {
        {globals.compositor, &wl_compositor_interface},
        {globals.shm, &wl_shm_interface},
        {globals.shell, &xdg_wm_base_interface},
        {globals.seat, &wl_seat_interface},
        {globals.dataDevices, &wl_data_device_manager_interface},
    };
    for (const auto& [global, interface] : needed) {
        if (global == nullptr) {
            missing += std::string(missing.empty() ? "" : ", ") + interface->name;
        }
    }
    if (!missing.empty()) {
        return "the compositor offers no " + missing + " for a window to take the focus";
    }
    return Serve(connection.display(), globals, held, report);
}

}  // namespace quorvel::clipboard
