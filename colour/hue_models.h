#pragma once

#include <array>
#include <cstdint>

#include "colour/colour_value.h"

namespace quorvel::colour {

// A colour as hue (degrees, 0-359), saturation and lightness (percentages, 0-100), each the
// nearest integer to the exact value, halves rounded up. A grey has hue 0 and saturation 0.
struct Hsl {
    std::int32_t hue, saturation, lightness;
    friend bool operator==(const Hsl&, const Hsl&) = default;
};
Hsl HslOf(const Components& rgb);

// The same hue with saturation and value (percentages, 0-100), rounded alike. Black has
// saturation 0.
struct Hsv {
    std::int32_t hue, saturation, value;
    friend bool operator==(const Hsv&, const Hsv&) = default;
};
Hsv HsvOf(const Components& rgb);

// The hue in degrees, exactly: 0 up to 360, and 0 for a grey.
double HueDegreesOf(const Components& rgb);

// Red, green and blue as fractions, 0-1 for a colour the screen can show and beyond that for
// one it cannot. `hue` is in degrees from 0 (inclusive) to 360; the other arguments are
// fractions (100% is 1) and may lie outside 0-1.
using RgbFractions = std::array<double, 3>;
RgbFractions RgbOfHsl(double hue, double saturation, double lightness);
// Whiteness and blackness that add up to 1 or more make a grey.
RgbFractions RgbOfHwb(double hue, double whiteness, double blackness);
// Saturation and value from 0 to 1.
RgbFractions RgbOfHsv(double hue, double saturation, double value);

}  // namespace quorvel::colour
