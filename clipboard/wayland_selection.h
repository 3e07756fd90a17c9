#pragma once

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"

struct wl_display;
struct wl_registry;
struct wl_registry_listener;

namespace quorvel::clipboard {

// What both Wayland ways share: the connection with its globals, the content sent to a
// reader, and the serving until the selection is replaced.

// A connection to the Wayland display NAME whose globals LISTENER has bound into GLOBALS by the
// time it is made. display() is null when there is none: the report says why.
class WaylandConnection {
public:
    WaylandConnection(const char* name, const wl_registry_listener& listener, void* globals,
                      ReadyReport& report);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* display() const { return display_; }

private:
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
};

// Answers a reader that asked for TYPE on FD, and closes it. The content fits a pipe's buffer
// at once: a reader that never reads holds nothing up. A type never offered gets nothing, and
// the reader an empty answer.
void SendContent(const ClipboardText& held, const char* type, int fd);

// Once the compositor has taken the selection just set, reports it ready and serves until
// REPLACED is set or the compositor goes. Returns the exit status.
int ServeSelection(wl_display* display, const bool& replaced, ReadyReport& report);

}  // namespace quorvel::clipboard
