#pragma once

#include <optional>

#include "colour/colour_value.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// The colour of one of the web's 148 opaque colour names ("steelblue", "rebeccapurple"), in
// either case. "transparent", "currentcolor" and the system colours name no fixed opaque
// colour, so they are not among them.
std::optional<ColourValue> ColourNamed(TextView name);

}  // namespace quorvel::colour
