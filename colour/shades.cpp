#include "colour/shades.h"

#include <cmath>
#include <numbers>

#include "colour/colour_spaces.h"
#include "colour/gamut_map.h"

namespace quorvel::colour {

namespace {

struct ChromaAndHue {
    double chroma = 0;
    double hueDegrees = 0;
};

ChromaAndHue ChromaAndHueOf(const Components& rgb, const Oklab& oklab) {
    // A grey's a and b are only rounding left over: it has no hue to keep.
    if (rgb.red == rgb.green && rgb.green == rgb.blue) {
        return {};
    }
    const double hue = std::atan2(oklab.b, oklab.a) * 180 / std::numbers::pi;
    return {std::hypot(oklab.a, oklab.b), hue < 0 ? hue + 360 : hue};
}

}  // namespace

std::optional<Shades> ShadesOf(ColourValue value) {
    const auto rgb = ComponentsOf(value);
    if (!rgb) {
        return std::nullopt;
    }
    const Oklab oklab = OklabOfColour(value);
    const ChromaAndHue kept = ChromaAndHueOf(*rgb, oklab);
    Shades shades;
    double nearestDistance = INFINITY;
    for (std::size_t step = 0; step < kShadeCount; ++step) {
        const ColourValue shade =
            MappedColourOfOklch(ShadeLightness(step), kept.chroma, kept.hueDegrees);
        shades.colours[step] = shade;
        if (const double distance = DeltaEOk(oklab, OklabOfColour(shade));
            distance < nearestDistance) {
            shades.nearest = step;
            nearestDistance = distance;
        }
    }
    return shades;
}

}  // namespace quorvel::colour
