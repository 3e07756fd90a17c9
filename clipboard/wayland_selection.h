#pragma once

#include <string>

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"

struct wl_compositor;
struct wl_data_device_manager;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct xdg_wm_base;
struct zwlr_data_control_manager_v1;

namespace quorvel::clipboard {

// What both Wayland ways share: the connection with every global either way uses, the content
// sent to a reader, and the serving until the selection is replaced.

// What the compositor offers the ways, bound once: null where it offers none.
struct WaylandGlobals {
    wl_seat* seat = nullptr;
    // Data-control's, which sets the selection with no surface and no focus.
    zwlr_data_control_manager_v1* dataControl = nullptr;
    // The core protocol's, and what a window needs to take the focus that it asks for.
    wl_data_device_manager* dataDevices = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
};

// A connection to the Wayland display NAME with its globals bound; connected() is false when
// there is none, and problem() says why.
class WaylandConnection {
public:
    explicit WaylandConnection(const char* name);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    bool connected() const;
    wl_display* display() const { return display_; }
    const WaylandGlobals& globals() const { return globals_; }
    const std::string& problem() const { return problem_; }

private:
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    WaylandGlobals globals_;
    std::string problem_;
};

// Answers a reader that asked for TYPE on FD, and closes it. The content fits a pipe's buffer
// at once: a reader that never reads holds nothing up. A type never offered gets nothing, and
// the reader an empty answer.
void SendContent(const ClipboardText& held, const char* type, int fd);

// Once the compositor has taken the selection just set, reports it ready and serves until
// REPLACED is set or the compositor goes. Returns an empty string after serving, else why the
// selection was not taken.
std::string ServeSelection(wl_display* display, const bool& replaced, ReadyReport& report);

}  // namespace quorvel::clipboard
