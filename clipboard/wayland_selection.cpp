/*
 * Connects to a Wayland display, binds the globals that both selection ways use, and holds what
 * those ways share: answering one reader, and serving until the selection is replaced. The
 * constructor's roundtrip runs OnGlobal for each advertised global before it returns, so globals()
 * is complete once construction ends. OnGlobal writes straight into globals_ through a pointer to
 * it, which is one reason the connection cannot be copied. A caller sets its selection first and
 * then calls ServeSelection, which dispatches events until its listeners set the replaced flag.
 */
#include "clipboard/wayland_selection.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <string_view>

#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace quorvel::clipboard {

namespace {

template <typename T>
void Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, T*& global) {
    if (global == nullptr) {
        // Always asks for version 1, whatever version the compositor advertises.
        global = static_cast<T*>(wl_registry_bind(registry, name, &interface, 1));
    }
}

// The first of each: where a desktop has more seats, the first is the one its user sits at.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    // The pointer is &globals_, as registered in the constructor.
    auto& globals = *static_cast<WaylandGlobals*>(data);
    const std::string_view offered(interface);
    if (offered == wl_seat_interface.name) {
        Bind(registry, name, wl_seat_interface, globals.seat);
    } else if (offered == zwlr_data_control_manager_v1_interface.name) {
        Bind(registry, name, zwlr_data_control_manager_v1_interface, globals.dataControl);
    } else if (offered == wl_data_device_manager_interface.name) {
        Bind(registry, name, wl_data_device_manager_interface, globals.dataDevices);
    } else if (offered == wl_compositor_interface.name) {
        Bind(registry, name, wl_compositor_interface, globals.compositor);
    } else if (offered == wl_shm_interface.name) {
        Bind(registry, name, wl_shm_interface, globals.shm);
    } else if (offered == xdg_wm_base_interface.name) {
        Bind(registry, name, xdg_wm_base_interface, globals.shell);
    }
}
// Removals are ignored: a bound pointer stays as it was.
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemoved};

template <typename T>
void Destroy(T* global, void (*destroy)(T*)) {
    if (global != nullptr) {
        destroy(global);
    }
}

}  // namespace

WaylandConnection::WaylandConnection(const char* name) : display_(wl_display_connect(name)) {
    // With no display, no registry is made; the destructor returns early on the null display_.
    if (display_ == nullptr) {
        problem_ = std::string("cannot connect to the Wayland display ") + name;
        return;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, &globals_);
    // The roundtrip blocks until the compositor has answered every request so far, so each
    // global's announcement has reached OnGlobal by now.
    if (wl_display_roundtrip(display_) < 0) {
        problem_ = "the Wayland display closed at once";
    }
}

// A protocol error ends the connection for every way, the one that caused it included.
bool WaylandConnection::connected() const {
    // When problem_ is set, display_ may be null; the && stops before wl_display_get_error is
    // reached.
    return problem_.empty() && wl_display_get_error(display_) == 0;
}

WaylandConnection::~WaylandConnection() {
    if (display_ == nullptr) {
        return;
    }
    // Every bound proxy goes before the registry, and all of them before the display they belong
    // to is disconnected.
    Destroy(globals_.shell, xdg_wm_base_destroy);
    Destroy(globals_.shm, wl_shm_destroy);
    Destroy(globals_.compositor, wl_compositor_destroy);
    Destroy(globals_.dataDevices, wl_data_device_manager_destroy);
    Destroy(globals_.dataControl, zwlr_data_control_manager_v1_destroy);
    Destroy(globals_.seat, wl_seat_destroy);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void SendContent(const ClipboardText& held, const char* type, int fd) {
    if (const auto content = ContentFor(held, type)) {
        // Non-blocking, so this single write returns at once and never stalls the dispatch loop.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        [[maybe_unused]] const ssize_t written = write(fd, content->data(), content->size());
    }
    // The descriptor is owned here and closed on both paths; closing it is what ends the reader's
    // read.
    close(fd);
}

std::string ServeSelection(wl_display* display, const bool& replaced, ReadyReport& report) {
    // Any protocol error caused by the selection request shows up in this first roundtrip.
    if (wl_display_roundtrip(display) < 0) {
        return "the compositor refused the selection";
    }
    report.Ready();
    // replaced is set by listener callbacks during dispatch; a failed dispatch, as when the
    // compositor goes, also ends the loop and still returns an empty string.
    while (!replaced && wl_display_dispatch(display) >= 0) {
    }
    return {};
}

}  // namespace quorvel::clipboard
