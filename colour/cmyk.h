#pragma once

#include <array>
#include <cstdint>

#include "colour/colour_value.h"
#include "colour/hue_models.h"

namespace quorvel::colour {

// The simple device-free CMYK, with no printer's profile: black K = 1 - max(R, G, B), and each
// of cyan, magenta and yellow C = (1 - R - K) / (1 - K), with R, G, B as fractions 0-1; black
// itself is 0, 0, 0, 100%. As percentages 0-100, each the nearest integer, halves up.
struct Cmyk {
    std::int32_t cyan, magenta, yellow, black;
    friend bool operator==(const Cmyk&, const Cmyk&) = default;
};
Cmyk CmykOf(const Components& rgb);

// Back by the same formula: R = (1 - C) x (1 - K). Each argument a fraction, 0-1.
RgbFractions RgbOfCmyk(double cyan, double magenta, double yellow, double black);

}  // namespace quorvel::colour
