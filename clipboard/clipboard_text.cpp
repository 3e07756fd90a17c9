#include "clipboard/clipboard_text.h"

#include <cstring>

#include "colour/hex_code.h"
#include "colour/notation.h"

namespace quorvel::clipboard {

namespace {

std::string ColourBytes(colour::ColourValue colour) {
    const colour::Components rgb = colour::ComponentsOf(colour).value_or(colour::Components{});
    // 255 scaled to 65535 is a factor of 257: every 8-bit component maps exactly.
    const std::uint16_t components[4] = {
        static_cast<std::uint16_t>(rgb.red * 257),
        static_cast<std::uint16_t>(rgb.green * 257),
        static_cast<std::uint16_t>(rgb.blue * 257),
        0xFFFF,
    };
    std::string bytes(sizeof components, '\0');
    std::memcpy(bytes.data(), components, sizeof components);
    return bytes;
}

}  // namespace

std::optional<std::string> ContentFor(const ClipboardText& held, std::string_view type) {
    for (const OfferedType& offered : kOfferedTypes) {
        if (type == offered.name) {
            return offered.encoding == Encoding::Text ? held.text : ColourBytes(held.colour);
        }
    }
    return std::nullopt;
}

// The code is ASCII, so its UTF-16 units and bytes are the same characters.
std::string ColourArgument(colour::ColourValue colour) {
    const colour::Text code = colour::NotationText(colour::Notation::Code, colour);
    return std::string(code.begin(), code.end());
}

std::optional<colour::ColourValue> ColourOfArgument(std::string_view code) {
    return colour::ColourOfCode(colour::Text(code.begin(), code.end()));
}

}  // namespace quorvel::clipboard
