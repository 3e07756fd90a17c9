#pragma once

// What the tests' Wayland input programs share: a connection to the compositor made and ended
// alike; they read one command a line on standard input, carry it out on the compositor and
// answer once the compositor has taken it, and name the pointer's buttons alike.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>

namespace test_input {

// The compositor's display and its registry, whose globals each program binds into a struct
// that extends this one.
struct AgentConnection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
};

// Connects to the compositor that WAYLAND_DISPLAY names, and makes ROUND_TRIPS round trips for
// LISTENER to bind what it offers into CONNECTION, which it is given as its data (the second
// brings what the first's binds asked for). Returns false, having said why as PROGRAM, if there
// is no compositor.
template <typename Connection>
bool Connect(Connection& connection, const char* program, const wl_registry_listener& listener,
             int roundTrips) {
    static_assert(std::is_base_of_v<AgentConnection, Connection>);
    connection.display = wl_display_connect(nullptr);
    if (connection.display == nullptr) {
        std::cerr << program << ": no Wayland compositor\n";
        return false;
    }
    connection.registry = wl_display_get_registry(connection.display);
    wl_registry_add_listener(connection.registry, &listener, &connection);
    for (int i = 0; i < roundTrips; ++i) {
        wl_display_roundtrip(connection.display);
    }
    return true;
}

// Ends the connection once the program has destroyed what it bound: the registry goes too, and
// on a connection still up, a last round trip lets the compositor take every destruction before
// the socket closes.
inline void Disconnect(AgentConnection& connection) {
    wl_registry_destroy(connection.registry);
    if (wl_display_get_error(connection.display) == 0) {
        wl_display_roundtrip(connection.display);
    }
    wl_display_disconnect(connection.display);
}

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

// Runs an input program on a connection of type CONNECTION: connects as Connect does, has
// DRIVE (which returns the exit status) drive the compositor, RELEASE destroy what it bound,
// and disconnects. Returns DRIVE's status, or 2 when there is no compositor.
template <typename Connection, typename Drive, typename Release>
int RunAgent(const char* program, const wl_registry_listener& listener, int roundTrips, Drive drive,
             Release release) {
    Connection connection;
    if (!Connect(connection, program, listener, roundTrips)) {
        return 2;
    }
    const int status = drive(connection);
    release(connection);
    Disconnect(connection);
    return status;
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
