#include "clipboard/wlr_clipboard_source.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <string>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace quorvel::clipboard {

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    auto& globals = *static_cast<Globals*>(data);
    // The first seat: where a desktop has more, the first is the one its user sits at.
    if (globals.seat == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
        globals.seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        globals.manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
}
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemoved};

struct Serving {
    const ClipboardText& held;
    bool replaced = false;
};

void OnSend(void* data, zwlr_data_control_source_v1*, const char* type, int fd) {
    const auto& serving = *static_cast<Serving*>(data);
    // The content fits a pipe's buffer at once: a reader that never reads holds nothing up.
    // A type never offered gets nothing, and the reader an empty answer.
    if (const auto content = ContentFor(serving.held, type)) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        [[maybe_unused]] const ssize_t written = write(fd, content->data(), content->size());
    }
    close(fd);
}
void OnCancelled(void* data, zwlr_data_control_source_v1*) {
    static_cast<Serving*>(data)->replaced = true;
}
constexpr zwlr_data_control_source_v1_listener kSourceListener{OnSend, OnCancelled};

// The device announces every selection, this one's own included, as an offer to read: none is
// read here.
void OnDataOffer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
void OnSelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    if (offer != nullptr) {
        zwlr_data_control_offer_v1_destroy(offer);
    }
}
void OnFinished(void* data, zwlr_data_control_device_v1*) {
    static_cast<Serving*>(data)->replaced = true;
}
constexpr zwlr_data_control_device_v1_listener kDeviceListener{OnDataOffer, OnSelection, OnFinished,
                                                               OnSelection};

int Serve(wl_display* display, const Globals& globals, const ClipboardText& held,
          ReadyReport& report) {
    Serving serving{held};
    auto* source = zwlr_data_control_manager_v1_create_data_source(globals.manager);
    zwlr_data_control_source_v1_add_listener(source, &kSourceListener, &serving);
    for (const OfferedType& type : kOfferedTypes) {
        zwlr_data_control_source_v1_offer(source, type.name);
    }
    auto* device = zwlr_data_control_manager_v1_get_data_device(globals.manager, globals.seat);
    zwlr_data_control_device_v1_add_listener(device, &kDeviceListener, &serving);
    zwlr_data_control_device_v1_set_selection(device, source);
    int status = 1;
    if (wl_display_roundtrip(display) < 0) {
        report.Failed("the compositor refused the selection");
    } else {
        report.Ready();
        while (!serving.replaced && wl_display_dispatch(display) >= 0) {
        }
        status = 0;
    }
    zwlr_data_control_device_v1_destroy(device);
    zwlr_data_control_source_v1_destroy(source);
    return status;
}

}  // namespace

int ServeWlrClipboard(const char* name, const ClipboardText& held, ReadyReport& report) {
    wl_display* display = wl_display_connect(name);
    if (display == nullptr) {
        report.Failed(std::string("cannot connect to the Wayland display ") + name);
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    int status = 1;
    if (wl_display_roundtrip(display) < 0) {
        report.Failed("the Wayland display closed at once");
    } else if (globals.manager == nullptr || globals.seat == nullptr) {
        report.Failed(
            "the compositor offers no clipboard to a program without a window "
            "(zwlr_data_control_manager_v1)");
    } else {
        status = Serve(display, globals, held, report);
    }
    if (globals.manager != nullptr) {
        zwlr_data_control_manager_v1_destroy(globals.manager);
    }
    if (globals.seat != nullptr) {
        wl_seat_destroy(globals.seat);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}

}  // namespace quorvel::clipboard
