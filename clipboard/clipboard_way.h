#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel::clipboard {

// How the serving process reaches the clipboard: as an X client, through a Wayland
// compositor's data-control protocol, or on Wayland through a window that takes the focus.
enum class ClipboardWay { X11, Wayland, WaylandFocus };

// A way to try, and the display (X) or socket (Wayland) to try it on, as the program used it.
struct WayToTry {
    ClipboardWay way;
    std::string display;
};

// Each way's name on the serving process's command line.
// clang-format off
inline constexpr std::array<std::pair<ClipboardWay, std::string_view>, 3> kWayNames{{
    {ClipboardWay::X11,          "x11"},
    {ClipboardWay::Wayland,      "wayland"},
    {ClipboardWay::WaylandFocus, "wayland-focus"},
}};
// clang-format on

inline std::string_view NameOf(ClipboardWay way) {
    for (const auto& [named, name] : kWayNames) {
        if (named == way) {
            return name;
        }
    }
    return {};
}

inline std::optional<ClipboardWay> WayNamed(std::string_view name) {
    for (const auto& [way, named] : kWayNames) {
        if (named == name) {
            return way;
        }
    }
    return std::nullopt;
}

}  // namespace quorvel::clipboard
