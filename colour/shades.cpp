/*
 * Builds a colour's eleven palette shades by holding its OKLCH chroma and hue, stepping lightness
 * through ShadeLightness, and gamut-mapping each step into a colour. Along the way it notes which
 * step lies nearest the original.
 */
#include "colour/shades.h"

#include <limits>

#include "colour/colour_spaces.h"
#include "colour/gamut_map.h"

namespace quorvel::colour {

std::optional<Shades> ShadesOf(ColourValue value) {
    const auto rgb = ComponentsOf(value);
    // A value with no sRGB components is no colour and has no shades.
    if (!rgb) {
        return std::nullopt;
    }
    const Oklab oklab = OklabOfColour(value);
    Coordinates oklch = OklchOfOklab({oklab.l, oklab.a, oklab.b});
    if (rgb->red == rgb->green && rgb->green == rgb->blue) {
        // A grey's a and b are only rounding left over: it has no chroma or hue to keep.
        oklch[1] = 0;
        oklch[2] = 0;
    }
    Shades shades;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t step = 0; step < kShadeCount; ++step) {
        const ColourValue shade = MappedColourOfOklch(ShadeLightness(step), oklch[1], oklch[2]);
        shades.colours[step] = shade;
        // Strict less-than keeps the lighter step when two steps are equally near.
        if (const double distance = DeltaEOk(oklab, OklabOfColour(shade));
            distance < nearestDistance) {
            shades.nearest = step;
            nearestDistance = distance;
        }
    }
    return shades;
}

}  // namespace quorvel::colour
