#pragma once

#include <optional>
#include <span>

#include "colour/colour_value.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// One entry of a list of colour names.
struct NamedColour {
    TextView name;
    WebValue web;  // red in the high byte, as the lists give them
};

// An entry's colour value, blue in the high byte.
constexpr ColourValue ColourOf(const NamedColour& entry) {
    return (entry.web & 0xFF) << 16 | (entry.web & 0xFF00) | (entry.web >> 16 & 0xFF);
}

// The web's 148 colour names in lower case, in alphabetical order: where two name one value
// (gray and grey, aqua and cyan), the first of them comes first.
std::span<const NamedColour> CssColourNames();

// The colour of one of the web's 148 opaque colour names ("steelblue", "rebeccapurple"), in
// either case. "transparent", "currentcolor" and the system colours name no fixed opaque
// colour, so they are not among them.
std::optional<ColourValue> ColourNamed(TextView name);

}  // namespace quorvel::colour
