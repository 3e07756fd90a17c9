/*
 * Maps an XKB keysym to the pick command it stands for, by a linear search of a fixed table. A
 * keysym not in the table gives nothing.
 */
#include "pick/pick_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace quorvel::pick {

namespace {

struct KeyCommand {
    std::uint32_t keysym;
    PickCommand command;
};

// The keypad's keys do what the main keys do; + is also the = key's, unshifted.
constexpr KeyCommand kKeys[] = {
    {XKB_KEY_Left, PickCommand::Left},
    {XKB_KEY_KP_Left, PickCommand::Left},
    {XKB_KEY_Right, PickCommand::Right},
    {XKB_KEY_KP_Right, PickCommand::Right},
    {XKB_KEY_Up, PickCommand::Up},
    {XKB_KEY_KP_Up, PickCommand::Up},
    {XKB_KEY_Down, PickCommand::Down},
    {XKB_KEY_KP_Down, PickCommand::Down},
    {XKB_KEY_Return, PickCommand::Take},
    {XKB_KEY_KP_Enter, PickCommand::Take},
    {XKB_KEY_space, PickCommand::Take},
    {XKB_KEY_KP_Space, PickCommand::Take},
    {XKB_KEY_Escape, PickCommand::Cancel},
    {XKB_KEY_plus, PickCommand::ZoomIn},
    {XKB_KEY_equal, PickCommand::ZoomIn},
    {XKB_KEY_KP_Equal, PickCommand::ZoomIn},
    {XKB_KEY_KP_Add, PickCommand::ZoomIn},
    {XKB_KEY_minus, PickCommand::ZoomOut},
    {XKB_KEY_KP_Subtract, PickCommand::ZoomOut},
};

}  // namespace

// Every keysym appears once in the table, so order does not matter; only the keysym is looked at,
// never the modifiers, so Shift does not change the command.
std::optional<PickCommand> CommandOfKey(std::uint32_t keysym) {
    for (const KeyCommand& key : kKeys) {
        if (key.keysym == keysym) {
            return key.command;
        }
    }
    return std::nullopt;
}

}  // namespace quorvel::pick
