#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour/colour_value.h"

namespace quorvel::colour {

// Field texts are UTF-16, as the toolkit holds them, so a "character" is counted the way the
// code field's length limit counts it.
using Text = std::u16string;
using TextView = std::u16string_view;

// "-" for negatives, no leading zeros, no separators; zero is "0".
Text DecimalText(std::int32_t value);

// A plain decimal integer (optional "-", then digits) of the given width; anything else,
// or a value outside the width, is empty.
std::optional<std::int32_t> ReadInt32(TextView text);
std::optional<std::int16_t> ReadInt16(TextView text);

// Upper-case hexadecimal without prefix or leading zeros. A negative number is written as its
// two's complement at the argument's width.
Text HexText16(std::int16_t value);
Text HexText32(std::int32_t value);

// The six-digit colour code (red, green, blue, two digits each), as typed into the code field.
Text CodeText(WebValue value);

}  // namespace quorvel::colour
