#include "clipboard/clipboard_text.h"

#include <charconv>
#include <cstring>

namespace quorvel::clipboard {

namespace {

std::string ColourBytes(std::uint32_t rgb) {
    // 255 scaled to 65535 is a factor of 257: every 8-bit component maps exactly.
    const std::uint16_t components[4] = {
        static_cast<std::uint16_t>((rgb >> 16 & 0xFF) * 257),
        static_cast<std::uint16_t>((rgb >> 8 & 0xFF) * 257),
        static_cast<std::uint16_t>((rgb & 0xFF) * 257),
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
            return offered.encoding == Encoding::Text ? held.text : ColourBytes(held.rgb);
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ReadRgb(std::string_view digits) {
    std::uint32_t rgb = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, rgb, 16);
    if (digits.size() != 6 || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return rgb;
}

}  // namespace quorvel::clipboard
