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

// `value` times 10^decimals rounded to the nearest integer, halves away from zero: the number
// that `value` written with `decimals` decimals (0-6) stands for. Nothing for a value too large
// to be counted exactly, or not a number.
std::optional<std::int64_t> ScaledToDecimals(double value, int decimals);

// `value` with `decimals` digits after the point (0-6), rounded as ScaledToDecimals rounds it,
// without trailing zeros or a bare point, and without a minus sign on a zero: 0.5 for 0.50, 12
// for 12.00, 0 for -0.001 with two decimals. Empty for a value ScaledToDecimals cannot count.
Text FixedDecimalText(double value, int decimals);
// The same, added to the end of `text`.
void AppendFixedDecimal(Text& text, double value, int decimals);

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
