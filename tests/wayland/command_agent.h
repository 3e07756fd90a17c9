#pragma once

// What the tests' Wayland input programs share: they read one command a line on standard
// input, carry it out on the compositor and answer once the compositor has taken it, and name
// the pointer's buttons alike.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace test_input {

// A button's name on the command line (none: the left one) as the kernel's code.
inline std::optional<std::uint32_t> ButtonCode(const std::string& name) {
    if (name.empty() || name == "left") {
        return BTN_LEFT;
    }
    if (name == "right") {
        return BTN_RIGHT;
    }
    if (name == "middle") {
        return BTN_MIDDLE;
    }
    return std::nullopt;
}

// Says "ready", then runs each line of standard input through `run` (which returns what to
// answer) between two round trips, the first bringing what changed on the compositor since the
// last line, the second the compositor's taking of what `run` sent, and prints each answer.
// Returns false, having said why as PROGRAM, if the connection failed.
template <typename Run>
bool ServeCommands(wl_display* display, const char* program, Run run) {
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        if (wl_display_roundtrip(display) < 0) {
            break;
        }
        const std::string answer = run(line);
        if (wl_display_roundtrip(display) < 0) {
            break;
        }
        std::cout << answer << std::endl;
    }
    if (const int error = wl_display_get_error(display); error != 0) {
        std::cerr << program << ": the connection failed (error " << error << ")\n";
        return false;
    }
    return true;
}

}  // namespace test_input
