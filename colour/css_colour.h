#pragma once

#include <optional>

#include "colour/colour_value.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// The colour of a text in one of the web's opaque colour notations (CSS Color 4), in either
// case, without surrounding white space:
// - a colour name ("steelblue", "rebeccapurple");
// - #RGB, #RRGGBB, or #RGBA / #RRGGBBAA with an alpha of F / FF (hexadecimal digits as the
//   code field takes them, full-width ones included);
// - rgb() / rgba(), hsl() / hsla() with commas ("rgb(74, 144, 217)", numbers or percentages)
//   or spaces ("rgb(74 144 217 / 100%)", where a component may be "none", which counts as
//   0), and hwb() with spaces only. Hues are numbers of degrees or angles in deg, grad, rad
//   or turn. Components out of range are clamped where CSS clamps them; the result, when
//   it lies outside what the screen shows, is clamped channel by channel and rounded to the
//   nearest of 0-255, halves up;
// - lab(), lch(), oklab(), oklch() and color() in every predefined space, with spaces only,
//   whose colours beyond sRGB are gamut mapped as CSS Color 4 maps them (colour_functions.h);
// - and the hsv() and cmyk() Quorvel writes beside them.
// A translucent colour (an alpha below 1 or 100%, "none" included) is no colour: it could not
// be shown as it is. So are transparent, currentcolor, calc() and relative colours.
std::optional<ColourValue> ColourOfCss(TextView text);

}  // namespace quorvel::colour
