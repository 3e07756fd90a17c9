// A pointer and a keyboard for tests under KWin, through its fake-input protocol (which KWin
// lets a client bind when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), driven by one
// command a line on standard input; each command is answered "ok" on standard output once the
// compositor has taken it, or "error: ..." for a line it cannot read:
//   move X Y              to X,Y in the compositor's global (logical) coordinates
//   press|release|click [left|right|middle]
//   wheel STEPS           wheel steps, positive towards the user (scrolling down)
//   key KEY...            each KEY pressed and released in turn: a key symbol's name as
//                         xkbcommon has it (Tab, Return, a, 3, Prior), with ctrl+, shift+ or
//                         alt+ before it for a modifier held around it
// Keys are typed as the US layout, the compositor's default, places them.
#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "command_agent.h"
#include "fake-input-client-protocol.h"

namespace {

constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;
// xkbcommon numbers keys as X does: the kernel's code plus 8.
constexpr xkb_keycode_t kEvdevOffset = 8;

struct Connection : test_input::AgentConnection {
    org_kde_kwin_fake_input* input = nullptr;
};

// Where each key symbol is on the layout: its key, and whether it needs Shift.
struct KeyPlace {
    std::uint32_t code;
    bool shifted;
};

std::map<xkb_keysym_t, KeyPlace> KeyPlaces() {
    std::map<xkb_keysym_t, KeyPlace> places;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{};  // the defaults: evdev rules, US layout
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return places;
    }
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
         ++key) {
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &symbols);
            for (int i = 0; i < count; ++i) {
                // The first key found wins: the main block's digits before the keypad's.
                places.try_emplace(symbols[i], KeyPlace{key - kEvdevOffset, level == 1});
            }
        }
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return places;
}

std::optional<std::uint32_t> ModifierCode(const std::string& name) {
    static const std::map<std::string, std::uint32_t> codes = {
        {"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT}, {"alt", KEY_LEFTALT}};
    const auto found = codes.find(name);
    return found == codes.end() ? std::nullopt : std::optional(found->second);
}

// The kernel's key codes to press, in order, for KEY (like "ctrl+a"); empty if it has none.
std::vector<std::uint32_t> KeyCodes(const std::map<xkb_keysym_t, KeyPlace>& places,
                                    const std::string& key) {
    std::vector<std::uint32_t> codes;
    std::string rest = key;
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
        const std::optional<std::uint32_t> modifier = ModifierCode(rest.substr(0, plus));
        if (!modifier) {
            return {};
        }
        codes.push_back(*modifier);
        rest = rest.substr(plus + 1);
    }
    const xkb_keysym_t symbol = xkb_keysym_from_name(rest.c_str(), XKB_KEYSYM_NO_FLAGS);
    const auto place = places.find(symbol);
    if (symbol == XKB_KEY_NoSymbol || place == places.end()) {
        return {};
    }
    if (place->second.shifted) {
        codes.push_back(KEY_LEFTSHIFT);
    }
    codes.push_back(place->second.code);
    return codes;
}

// Carries out one command line; returns what to answer.
std::string Run(Connection& connection, const std::map<xkb_keysym_t, KeyPlace>& places,
                const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    org_kde_kwin_fake_input* input = connection.input;
    if (command == "move") {
        double x = 0, y = 0;
        if (!(words >> x >> y)) {
            return "error: move X Y";
        }
        org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
    } else if (command == "press" || command == "release" || command == "click") {
        std::string name;
        words >> name;
        const std::optional<std::uint32_t> button = test_input::ButtonCode(name);
        if (!button) {
            return "error: no button " + name;
        }
        if (command != "release") {
            org_kde_kwin_fake_input_button(input, *button, kPressed);
        }
        if (command != "press") {
            org_kde_kwin_fake_input_button(input, *button, kReleased);
        }
    } else if (command == "wheel") {
        int steps = 0;
        if (!(words >> steps) || steps == 0) {
            return "error: wheel STEPS";
        }
        // One step of a mouse wheel is 15 degrees, as the compositor counts it.
        org_kde_kwin_fake_input_axis(input, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                     wl_fixed_from_int(15 * steps));
    } else if (command == "key") {
        std::vector<std::vector<std::uint32_t>> keys;
        for (std::string key; words >> key;) {
            keys.push_back(KeyCodes(places, key));
            if (keys.back().empty()) {
                return "error: no key " + key;
            }
        }
        for (const auto& codes : keys) {
            for (const std::uint32_t code : codes) {
                org_kde_kwin_fake_input_keyboard_key(input, code, kPressed);
            }
            for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
                org_kde_kwin_fake_input_keyboard_key(input, *code, kReleased);
            }
        }
    } else {
        return "error: unknown command " + command;
    }
    return "ok";
}

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
    auto& connection = *static_cast<Connection*>(data);
    // Absolute motion came with version 3, keys with 4.
    if (std::string_view(interface) == org_kde_kwin_fake_input_interface.name && version >= 4) {
        connection.input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }
}

constexpr wl_registry_listener kRegistryListener = {Global,
                                                    [](void*, wl_registry*, std::uint32_t) {}};

// Drives the compositor's fake input from standard input; returns the exit status.
int Drive(Connection& connection) {
    if (connection.input == nullptr) {
        std::cerr << "fake_input: the compositor offers no fake input of version 4 (KWin, with "
                     "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)\n";
        return 2;
    }
    const std::map<xkb_keysym_t, KeyPlace> places = KeyPlaces();
    if (places.empty()) {
        std::cerr << "fake_input: no keyboard layout\n";
        return 2;
    }
    org_kde_kwin_fake_input_authenticate(connection.input, "Quorvel tests", "drive the desktop");
    if (wl_display_roundtrip(connection.display) < 0) {
        std::cerr << "fake_input: the compositor refused fake input\n";
        return 1;
    }
    const bool served = test_input::ServeCommands(
        connection.display, "fake_input",
        [&](const std::string& line) { return Run(connection, places, line); });
    return served ? 0 : 1;
}

void Release(Connection& connection) {
    if (connection.input != nullptr) {
        org_kde_kwin_fake_input_destroy(connection.input);
    }
}

}  // namespace

int main() {
    return test_input::RunAgent<Connection>("fake_input", kRegistryListener, 1, Drive, Release);
}
