#pragma once

#include <optional>

#include "colour/colour_spaces.h"
#include "colour/colour_value.h"

namespace quorvel::colour {

// CSS Color 4's gamut mapping into sRGB: a colour sRGB cannot show keeps its OKLCH lightness
// and hue and loses chroma, found by a binary search, until clipping it channel by channel
// changes it by less than a just-noticeable difference. So oklch(70% 0.3 30), far beyond
// sRGB's red, shows as rgb(255, 88, 67) rather than as a clipped rgb(255, 0, 0). The result is
// rounded to 0-255 per channel, halves up; nothing for coordinates that are not numbers.
std::optional<ColourValue> MappedColourOfLinearSrgb(const Coordinates& linear);
std::optional<ColourValue> MappedColourOfOklab(const Oklab& oklab);
// `lightness` 0-1 and `chroma` as OKLCH has them, `hueDegrees` any number of degrees.
ColourValue MappedColourOfOklch(double lightness, double chroma, double hueDegrees);

// sRGB from 0-1 (or beyond) to the nearest of 0-255, clamped, halves up. Decimal inputs are
// inexact in binary, so a channel exactly halfway may be computed a hair below; a small
// tolerance still rounds it up, as the exact value would be. Nothing for NaN.
std::optional<ColourValue> ColourOfSrgbFractions(const Coordinates& srgb);

}  // namespace quorvel::colour
