#include "clipboard/wayland_selection.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <string>

namespace quorvel::clipboard {

WaylandConnection::WaylandConnection(const char* name, const wl_registry_listener& listener,
                                     void* globals, ReadyReport& report)
    : display_(wl_display_connect(name)) {
    if (display_ == nullptr) {
        report.Failed(std::string("cannot connect to the Wayland display ") + name);
        return;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, globals);
    if (wl_display_roundtrip(display_) < 0) {
        report.Failed("the Wayland display closed at once");
        wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
        display_ = nullptr;
    }
}

WaylandConnection::~WaylandConnection() {
    if (display_ != nullptr) {
        wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
    }
}

void SendContent(const ClipboardText& held, const char* type, int fd) {
    if (const auto content = ContentFor(held, type)) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        [[maybe_unused]] const ssize_t written = write(fd, content->data(), content->size());
    }
    close(fd);
}

int ServeSelection(wl_display* display, const bool& replaced, ReadyReport& report) {
    if (wl_display_roundtrip(display) < 0) {
        report.Failed("the compositor refused the selection");
        return 1;
    }
    report.Ready();
    while (!replaced && wl_display_dispatch(display) >= 0) {
    }
    return 0;
}

}  // namespace quorvel::clipboard
