#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "colour/colour_value.h"

namespace quorvel::colour {

inline constexpr std::size_t kShadeCount = 11;

// The OKLCH lightness of each step, from 0-1: evenly from 0.97 down to 0.20.
constexpr double ShadeLightness(std::size_t step) {
    constexpr double kLightest = 0.97;
    constexpr double kDarkest = 0.20;
    return kLightest - (kLightest - kDarkest) * static_cast<double>(step) / (kShadeCount - 1);
}

// A colour's shades for a palette, lightest first: each keeps the colour's OKLCH chroma and hue
// at its step's lightness, brought into sRGB by the gamut mapping that reading oklch() uses. A
// grey keeps no chroma and no hue, so its shades are greys.
struct Shades {
    std::array<ColourValue, kShadeCount> colours{};
    std::size_t nearest = 0;  // the step nearest the colour itself, by deltaE OK
};
std::optional<Shades> ShadesOf(ColourValue value);

}  // namespace quorvel::colour
