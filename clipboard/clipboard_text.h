#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour/colour_value.h"

namespace quorvel::clipboard {

// What the clipboard holds: a colour's text as it was printed, and the colour itself.
struct ClipboardText {
    std::string text;  // UTF-8, without a newline
    colour::ColourValue colour{};
};

// How a reader may ask for it: the types offered, and what each is answered with.
enum class Encoding { Text, Colour };
struct OfferedType {
    const char* name;
    Encoding encoding;
};
// clang-format off
inline constexpr std::array<OfferedType, 6> kOfferedTypes{{
    {"text/plain;charset=utf-8", Encoding::Text},
    {"text/plain",               Encoding::Text},
    {"UTF8_STRING",              Encoding::Text},
    {"TEXT",                     Encoding::Text},
    {"STRING",                   Encoding::Text},
    {"application/x-color",      Encoding::Colour},
}};
// clang-format on

// The bytes a reader that asked for TYPE gets, or nothing for a type not offered. A colour is
// four 16-bit components (red, green, blue, opacity) in the machine's byte order, each 0 to
// 65535: as Qt writes application/x-color for a drag, and as GTK reads it.
std::optional<std::string> ContentFor(const ClipboardText& held, std::string_view type);

// The colour as it passes to the serving process: its six-digit code, RRGGBB.
std::string ColourArgument(colour::ColourValue colour);
// The colour of such a code; nothing for anything else.
std::optional<colour::ColourValue> ColourOfArgument(std::string_view code);

}  // namespace quorvel::clipboard
