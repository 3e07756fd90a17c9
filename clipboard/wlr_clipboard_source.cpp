/*
 * Sets the selection of a seat through the data-control protocol, with no window, and serves it
 * until it is replaced. ServeWlrClipboard creates a source, offers each name in kOfferedTypes,
 * makes a device for the seat, and sets the source as that device's selection. A Serving on its
 * stack is shared by both listeners: the source's send events answer readers from held, and cancel
 * or finish events set replaced. That flag stops ServeSelection, after which the device and the
 * source are destroyed.
 */
#include "clipboard/wlr_clipboard_source.h"

#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace quorvel::clipboard {

namespace {

// Lives on ServeWlrClipboard's stack; the listeners use it only while that call is serving, and
// held must outlive it.
struct Serving {
    const ClipboardText& held;
    bool replaced = false;
};

void OnSend(void* data, zwlr_data_control_source_v1*, const char* type, int fd) {
    SendContent(static_cast<Serving*>(data)->held, type, fd);
}
// The compositor cancels the source when another client's selection takes its place.
void OnCancelled(void* data, zwlr_data_control_source_v1*) {
    static_cast<Serving*>(data)->replaced = true;
}
constexpr zwlr_data_control_source_v1_listener kSourceListener{OnSend, OnCancelled};

// The device announces every selection, this one's own included, as an offer to read: none is
// read here.
void OnDataOffer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
// Every offer the device announces, this program's own included, is destroyed unread; a null offer
// means the selection was cleared.
void OnSelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
    if (offer != nullptr) {
        zwlr_data_control_offer_v1_destroy(offer);
    }
}
// A finished device can no longer hold the selection, so serving stops.
void OnFinished(void* data, zwlr_data_control_device_v1*) {
    static_cast<Serving*>(data)->replaced = true;
}
// The fourth slot, the primary selection's, reuses OnSelection, so those offers are destroyed too.
constexpr zwlr_data_control_device_v1_listener kDeviceListener{OnDataOffer, OnSelection, OnFinished,
                                                               OnSelection};

}  // namespace

std::string ServeWlrClipboard(const WaylandConnection& connection, const ClipboardText& held,
                              ReadyReport& report) {
    const WaylandGlobals& globals = connection.globals();
    // Both are needed: the device is made for the seat, and the manager makes the source and the
    // device.
    if (globals.dataControl == nullptr || globals.seat == nullptr) {
        return "the compositor offers no clipboard to a program without a window "
               "(zwlr_data_control_manager_v1)";
    }
    Serving serving{held};
    auto* source = zwlr_data_control_manager_v1_create_data_source(globals.dataControl);
    // The listener is attached before the source is offered or set, so no send or cancel event can
    // arrive without it.
    zwlr_data_control_source_v1_add_listener(source, &kSourceListener, &serving);
    // Every type is offered before the source becomes the selection, so readers see the whole
    // list.
    for (const OfferedType& type : kOfferedTypes) {
        zwlr_data_control_source_v1_offer(source, type.name);
    }
    auto* device = zwlr_data_control_manager_v1_get_data_device(globals.dataControl, globals.seat);
    zwlr_data_control_device_v1_add_listener(device, &kDeviceListener, &serving);
    zwlr_data_control_device_v1_set_selection(device, source);
    std::string problem = ServeSelection(connection.display(), serving.replaced, report);
    // Destroyed only after serving ends, the device before the source it held.
    zwlr_data_control_device_v1_destroy(device);
    zwlr_data_control_source_v1_destroy(source);
    return problem;
}

}  // namespace quorvel::clipboard
