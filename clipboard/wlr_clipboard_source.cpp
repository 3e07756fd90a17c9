#include "clipboard/wlr_clipboard_source.h"

#include <wayland-client.h>

#include <cstring>
#include <string>

#include "clipboard/wayland_selection.h"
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
    SendContent(static_cast<Serving*>(data)->held, type, fd);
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
    const int status = ServeSelection(display, serving.replaced, report);
    zwlr_data_control_device_v1_destroy(device);
    zwlr_data_control_source_v1_destroy(source);
    return status;
}

}  // namespace

int ServeWlrClipboard(const char* name, const ClipboardText& held, ReadyReport& report) {
    Globals globals;
    WaylandConnection connection(name, kRegistryListener, &globals, report);
    if (connection.display() == nullptr) {
        return 1;
    }
    int status = 1;
    if (globals.manager == nullptr || globals.seat == nullptr) {
        report.Failed(
            "the compositor offers no clipboard to a program without a window "
            "(zwlr_data_control_manager_v1)");
    } else {
        status = Serve(connection.display(), globals, held, report);
    }
    if (globals.manager != nullptr) {
        zwlr_data_control_manager_v1_destroy(globals.manager);
    }
    if (globals.seat != nullptr) {
        wl_seat_destroy(globals.seat);
    }
    return status;
}

}  // namespace quorvel::clipboard
