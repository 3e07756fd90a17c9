#include "colour/hue_models.h"

#include <algorithm>

#include "colour/rounding.h"

namespace quorvel::colour {

namespace {

// The hue in sixths of the circle, times the chroma, as offset * chroma + difference: always
// positive. Red is tried first, then green, as ties between maxima are broken on the web.
std::int32_t HueSixthsTimesChroma(const Components& rgb, std::int32_t max, std::int32_t chroma) {
    if (max == rgb.red) {
        return (rgb.green < rgb.blue ? 6 * chroma : 0) + rgb.green - rgb.blue;
    }
    if (max == rgb.green) {
        return 2 * chroma + rgb.blue - rgb.red;
    }
    return 4 * chroma + rgb.red - rgb.green;
}

// The hue to the nearest degree, halves up, 360 being 0.
std::int32_t WholeHue(const Components& rgb, std::int32_t max, std::int32_t chroma) {
    return RoundedQuotient(60 * HueSixthsTimesChroma(rgb, max, chroma), chroma) % 360;
}

}  // namespace

Hsl HslOf(const Components& rgb) {
    const std::int32_t max = std::max({rgb.red, rgb.green, rgb.blue});
    const std::int32_t min = std::min({rgb.red, rgb.green, rgb.blue});
    const std::int32_t sum = max + min;  // twice the lightness, on a scale of 0-255
    const std::int32_t chroma = max - min;
    const std::int32_t lightness = RoundedQuotient(100 * sum, 2 * 255);
    if (chroma == 0) {
        return {0, 0, lightness};
    }
    const std::int32_t saturation = RoundedQuotient(100 * chroma, std::min(sum, 2 * 255 - sum));
    return {WholeHue(rgb, max, chroma), saturation, lightness};
}

Hsv HsvOf(const Components& rgb) {
    const std::int32_t max = std::max({rgb.red, rgb.green, rgb.blue});
    const std::int32_t chroma = max - std::min({rgb.red, rgb.green, rgb.blue});
    const std::int32_t value = RoundedQuotient(100 * max, 255);
    if (chroma == 0) {
        return {0, 0, value};
    }
    return {WholeHue(rgb, max, chroma), RoundedQuotient(100 * chroma, max), value};
}

double HueDegreesOf(const Components& rgb) {
    const std::int32_t max = std::max({rgb.red, rgb.green, rgb.blue});
    const std::int32_t chroma = max - std::min({rgb.red, rgb.green, rgb.blue});
    if (chroma == 0) {
        return 0;
    }
    const double hue = 60.0 * HueSixthsTimesChroma(rgb, max, chroma) / chroma;
    return hue < 360 ? hue : 0;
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

RgbFractions RgbOfHsv(double hue, double saturation, double value) {
    // HSV is HWB with whiteness value x (1 - saturation) and blackness 1 - value.
    return RgbOfHwb(hue, value * (1 - saturation), 1 - value);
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
