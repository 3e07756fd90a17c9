#pragma once

#include <cstdint>
#include <optional>

#include "colour/number_text.h"

namespace quorvel::colour {

// The value 0-15 of one hexadecimal digit character: "0"-"9", "a"-"f" in either case, and
// their full-width forms as a Japanese input method types them. Any other character, or a
// text that is not exactly one character, has no value (a caller counts that as 0).
std::optional<std::int16_t> HexDigitValue(TextView text);

// The value 0-255 of a text of two hexadecimal digits, high digit first; a digit without a
// value, or a missing one, counts as 0. A text longer than two characters has no value.
std::optional<std::int32_t> HexPairValue(TextView text);

// A colour code is exactly six characters, each a digit that HexDigitValue accepts.
bool IsColourCode(TextView text);

// The colour value of a colour code (red in characters 1-2, green 3-4, blue 5-6).
// Empty for a text that is not a colour code.
std::optional<ColourValue> ColourOfCode(TextView text);

}  // namespace quorvel::colour
