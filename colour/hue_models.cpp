#include "colour/hue_models.h"

#include <algorithm>

namespace quorvel::colour {

namespace {

// numerator / denominator to the nearest integer, halves up; both are positive or zero.
constexpr std::int32_t RoundedQuotient(std::int32_t numerator, std::int32_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

Hsl HslOf(const Components& rgb) {
    const std::int32_t max = std::max({rgb.red, rgb.green, rgb.blue});
    const std::int32_t min = std::min({rgb.red, rgb.green, rgb.blue});
    const std::int32_t sum = max + min;  // twice the lightness, on a scale of 0-255
    const std::int32_t chroma = max - min;
    // Worked in integers, so that a value exactly halfway always rounds up, where binary
    // fractions would put some halves a hair below.
    const std::int32_t lightness = RoundedQuotient(100 * sum, 2 * 255);
    if (chroma == 0) {
        return {0, 0, lightness};
    }
    const std::int32_t saturation = RoundedQuotient(100 * chroma, std::min(sum, 2 * 255 - sum));
    // The hue in sixths of the circle, as (offset * chroma + difference) / chroma, always
    // positive; red is tried first, then green, as ties between maxima are broken on the web.
    std::int32_t sixths = 0;
    if (max == rgb.red) {
        sixths = (rgb.green < rgb.blue ? 6 * chroma : 0) + rgb.green - rgb.blue;
    } else if (max == rgb.green) {
        sixths = 2 * chroma + rgb.blue - rgb.red;
    } else {
        sixths = 4 * chroma + rgb.red - rgb.green;
    }
    const std::int32_t hue = RoundedQuotient(60 * sixths, chroma) % 360;
    return {hue, saturation, lightness};
}

RgbFractions RgbOfHsl(double hue, double saturation, double lightness) {
    const double amount = saturation * std::min(lightness, 1 - lightness);
    const auto channel = [&](double offset) {
        const double k = offset + hue / 30;
        const double twelfths = k >= 12 ? k - 12 : k;
        return lightness - amount * std::max(-1.0, std::min({twelfths - 3, 9 - twelfths, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

RgbFractions RgbOfHwb(double hue, double whiteness, double blackness) {
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    RgbFractions rgb = RgbOfHsl(hue, 1, 0.5);
    for (double& channel : rgb) {
        channel = channel * (1 - whiteness - blackness) + whiteness;
    }
    return rgb;
}

}  // namespace quorvel::colour
