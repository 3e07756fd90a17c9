// A pointer for tests under a wlroots compositor, made with zwlr_virtual_pointer_v1 and driven
// by one command a line on standard input; each command is answered "ok" on standard output
// once the compositor has taken it, or "error: ..." for a line it cannot read:
//   move X Y [OUTPUT]     to X,Y in the layout's coordinates, or OUTPUT's own if named;
//                         fractions address the device pixels of a scaled output
//   press|release|click [left|right|middle]
//   wheel STEPS           wheel steps, positive towards the user (scrolling down)
// The pointer stays on the seat until standard input ends: a seat that gains a pointer only
// when a command comes would announce it too late for the client to receive that command.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "command_agent.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace {

// Positions go to the compositor as fractions of the layout's extent, in this many steps per
// logical pixel, so that a device pixel of an output at scale 2 or 3 is reachable.
constexpr double kStepsPerPixel = 120.0;

struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* logical = nullptr;
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct Box {
    int x, y, width, height;
};

struct Connection : test_input::AgentConnection {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    std::map<std::uint32_t, std::unique_ptr<Output>> outputs;  // by registry name
};

void DescribeOutput(Connection& connection, Output& output) {
    if (connection.outputManager == nullptr || output.logical != nullptr) {
        return;
    }
    static const zxdg_output_v1_listener listener = {
        .logical_position =
            [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
                static_cast<Output*>(data)->x = x;
                static_cast<Output*>(data)->y = y;
            },
        .logical_size =
            [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
                static_cast<Output*>(data)->width = width;
                static_cast<Output*>(data)->height = height;
            },
        .done = [](void*, zxdg_output_v1*) {},
        .name = [](void* data, zxdg_output_v1*,
                   const char* name) { static_cast<Output*>(data)->name = name; },
        .description = [](void*, zxdg_output_v1*, const char*) {},
    };
    output.logical = zxdg_output_manager_v1_get_xdg_output(connection.outputManager, output.output);
    zxdg_output_v1_add_listener(output.logical, &listener, &output);
}

void DestroyOutput(Output& output) {
    if (output.logical != nullptr) {
        zxdg_output_v1_destroy(output.logical);
    }
    if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
        wl_output_release(output.output);
    } else {
        wl_output_destroy(output.output);
    }
}

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
    auto& connection = *static_cast<Connection*>(data);
    const std::string_view kind = interface;
    if (kind == wl_seat_interface.name && connection.seat == nullptr) {
        connection.seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (kind == zwlr_virtual_pointer_manager_v1_interface.name) {
        connection.manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (kind == zxdg_output_manager_v1_interface.name) {
        connection.outputManager = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3u)));
        for (auto& [_, output] : connection.outputs) {
            DescribeOutput(connection, *output);
        }
    } else if (kind == wl_output_interface.name) {
        auto output = std::make_unique<Output>();
        output->output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 3u)));
        DescribeOutput(connection, *output);
        connection.outputs[name] = std::move(output);
    }
}

void GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto& connection = *static_cast<Connection*>(data);
    if (const auto found = connection.outputs.find(name); found != connection.outputs.end()) {
        DestroyOutput(*found->second);
        connection.outputs.erase(found);
    }
}

// The bounding box of every output: what absolute positions are fractions of.
std::optional<Box> LayoutBox(const Connection& connection) {
    std::optional<Box> box;
    for (const auto& [_, output] : connection.outputs) {
        if (output->width <= 0 || output->height <= 0) {
            continue;
        }
        if (!box) {
            box = Box{output->x, output->y, output->width, output->height};
            continue;
        }
        const int right = std::max(box->x + box->width, output->x + output->width);
        const int bottom = std::max(box->y + box->height, output->y + output->height);
        box->x = std::min(box->x, output->x);
        box->y = std::min(box->y, output->y);
        box->width = right - box->x;
        box->height = bottom - box->y;
    }
    return box;
}

const Output* OutputNamed(const Connection& connection, const std::string& name) {
    for (const auto& [_, output] : connection.outputs) {
        if (output->name == name) {
            return output.get();
        }
    }
    return nullptr;
}

std::uint32_t Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// Carries out one command line; returns what to answer.
std::string Run(Connection& connection, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    zwlr_virtual_pointer_v1* pointer = connection.pointer;
    if (command == "move") {
        double x = 0, y = 0;
        if (!(words >> x >> y)) {
            return "error: move X Y [OUTPUT]";
        }
        if (std::string name; words >> name) {
            const Output* output = OutputNamed(connection, name);
            if (output == nullptr) {
                return "error: no output " + name;
            }
            x += output->x;
            y += output->y;
        }
        const std::optional<Box> box = LayoutBox(connection);
        if (!box || x < box->x || y < box->y || x >= box->x + box->width ||
            y >= box->y + box->height) {
            return "error: outside every output";
        }
        zwlr_virtual_pointer_v1_motion_absolute(
            pointer, Now(), static_cast<std::uint32_t>(std::lround((x - box->x) * kStepsPerPixel)),
            static_cast<std::uint32_t>(std::lround((y - box->y) * kStepsPerPixel)),
            static_cast<std::uint32_t>(box->width * kStepsPerPixel),
            static_cast<std::uint32_t>(box->height * kStepsPerPixel));
    } else if (command == "press" || command == "release" || command == "click") {
        std::string name;
        words >> name;
        const std::optional<std::uint32_t> button = test_input::ButtonCode(name);
        if (!button) {
            return "error: no button " + name;
        }
        if (command != "release") {
            zwlr_virtual_pointer_v1_button(pointer, Now(), *button,
                                           WL_POINTER_BUTTON_STATE_PRESSED);
            zwlr_virtual_pointer_v1_frame(pointer);
        }
        if (command != "press") {
            zwlr_virtual_pointer_v1_button(pointer, Now(), *button,
                                           WL_POINTER_BUTTON_STATE_RELEASED);
        }
    } else if (command == "wheel") {
        int steps = 0;
        if (!(words >> steps) || steps == 0) {
            return "error: wheel STEPS";
        }
        // One step of a mouse wheel is 15 degrees, the value the compositor passes on.
        zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
        zwlr_virtual_pointer_v1_axis_discrete(pointer, Now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                              wl_fixed_from_int(15 * steps), steps);
    } else {
        return "error: unknown command " + command;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    return "ok";
}

void Release(Connection& connection) {
    if (connection.pointer != nullptr) {
        zwlr_virtual_pointer_v1_destroy(connection.pointer);
    }
    if (connection.manager != nullptr) {
        zwlr_virtual_pointer_manager_v1_destroy(connection.manager);
    }
    for (auto& [_, output] : connection.outputs) {
        DestroyOutput(*output);
    }
    if (connection.outputManager != nullptr) {
        zxdg_output_manager_v1_destroy(connection.outputManager);
    }
    if (connection.seat != nullptr) {
        wl_seat_destroy(connection.seat);
    }
}

constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};

// Drives the virtual pointer from standard input; returns the exit status.
int Drive(Connection& connection) {
    if (connection.manager == nullptr || connection.outputManager == nullptr) {
        std::cerr << "virtual_pointer: the compositor offers no virtual pointer or output layout\n";
        return 2;
    }
    connection.pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(connection.manager, connection.seat);
    if (wl_display_roundtrip(connection.display) < 0) {
        std::cerr << "virtual_pointer: the compositor refused the pointer\n";
        return 1;
    }
    // Outputs may come, go or move between commands: each is run on the layout as it is then.
    const bool served =
        test_input::ServeCommands(connection.display, "virtual_pointer",
                                  [&](const std::string& line) { return Run(connection, line); });
    return served ? 0 : 1;
}

}  // namespace

int main() {
    // The second round trip brings the outputs' descriptions asked for in the first.
    return test_input::RunAgent<Connection>("virtual_pointer", kRegistryListener, 2, Drive,
                                            Release);
}
