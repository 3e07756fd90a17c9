#pragma once

#include <cstdint>
#include <optional>

namespace quorvel::pick {

// What a key does during a pick, whichever way the pick runs.
enum class PickCommand { Left, Right, Up, Down, Take, Cancel, ZoomIn, ZoomOut };

// The command of the key whose symbol is `keysym`, if it has one. X11 key events and
// xkbcommon on Wayland give the same symbols, so every way reads its keys here.
std::optional<PickCommand> CommandOfKey(std::uint32_t keysym);

}  // namespace quorvel::pick
