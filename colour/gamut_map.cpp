/*
 * Rounds sRGB fractions to channel values and maps colours beyond sRGB into it. Mapped settles the
 * easy cases first: non-finite input, OKLab lightness at or past 0 or 1, and a colour already in
 * gamut. For the rest it works in OKLCH, lowering chroma by bisection and clipping each candidate
 * in linear light. It measures deltaE OK between the clip and the candidate until the clip lies
 * just under the just-noticeable difference. The public functions only supply both linear sRGB and
 * OKLab before calling Mapped.
 */
#include "colour/gamut_map.h"

#include <algorithm>
#include <cmath>

namespace quorvel::colour {

namespace {

// CSS Color 4's constants: the deltaE OK two colours may differ by without it showing, and how
// close the search comes to the largest chroma that stays within it.
constexpr double kJustNoticeableDifference = 0.02;
constexpr double kChromaPrecision = 0.0001;

bool IsFinite(const Coordinates& coordinates) {
    return std::ranges::all_of(coordinates, [](double c) { return std::isfinite(c); });
}

bool InGamut(const Coordinates& linear) {
    return std::ranges::all_of(linear, [](double c) { return c >= 0 && c <= 1; });
}

// Clamping each channel to 0-1 in linear light is clamping it in sRGB, whose curve keeps 0 and 1.
Coordinates Clipped(const Coordinates& linear) {
    return {std::clamp(linear[0], 0.0, 1.0), std::clamp(linear[1], 0.0, 1.0),
            std::clamp(linear[2], 0.0, 1.0)};
}

Coordinates LinearSrgbOfOklab(const Coordinates& oklab) {
    return LinearSrgbOfXyzD65(XyzD65OfOklab(oklab));
}

Oklab AsOklab(const Coordinates& oklab) {
    return {oklab[0], oklab[1], oklab[2]};
}

std::optional<ColourValue> ColourOfLinear(const Coordinates& linear) {
    return ColourOfSrgbFractions(SrgbOfLinear(linear));
}

std::optional<ColourValue> Mapped(const Coordinates& originLinear, const Coordinates& originOklab) {
    if (!IsFinite(originLinear) || !IsFinite(originOklab)) {
        return std::nullopt;
    }
    // Lightness at or beyond either end maps straight to white or to the value 0, whatever the
    // chroma.
    if (originOklab[0] >= 1) {
        return kWhite;
    }
    if (originOklab[0] <= 0) {
        return 0;
    }
    if (InGamut(originLinear)) {
        return ColourOfLinear(originLinear);
    }
    Coordinates current = OklchOfOklab(originOklab);
    // The clip is measured against the candidate at the current chroma, not against the origin, so
    // the measure follows the search.
    const auto differenceOfClipped = [&current](const Coordinates& clipped) {
        return DeltaEOk(OklabOfLinearSrgb(clipped), AsOklab(OklabOfOklch(current)));
    };
    Coordinates clipped = Clipped(originLinear);
    // If clipping the origin already changes it by less than the just-noticeable difference, no
    // chroma is given up.
    if (differenceOfClipped(clipped) < kJustNoticeableDifference) {
        return ColourOfLinear(clipped);
    }
    double low = 0;
    double high = current[1];
    // While this is true, every midpoint so far was in gamut, so an in-gamut midpoint only raises
    // the lower bound. Once a clip has come within the difference, every later midpoint is clipped
    // and measured too.
    bool lowInGamut = true;
    while (high - low > kChromaPrecision) {
        const double chroma = (low + high) / 2;
        current[1] = chroma;
        const Coordinates linear = LinearSrgbOfOklab(OklabOfOklch(current));
        if (lowInGamut && InGamut(linear)) {
            low = chroma;
            continue;
        }
        clipped = Clipped(linear);
        const double difference = differenceOfClipped(clipped);
        if (difference < kJustNoticeableDifference) {
            // A clip within kChromaPrecision below the threshold is close enough to stop at.
            if (kJustNoticeableDifference - difference < kChromaPrecision) {
                return ColourOfLinear(clipped);
            }
            lowInGamut = false;
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return ColourOfLinear(clipped);
}

}  // namespace

std::optional<ColourValue> ColourOfSrgbFractions(const Coordinates& srgb) {
    constexpr double kTieTolerance = 1e-9;
    std::array<std::int32_t, 3> channels{};
    for (std::size_t i = 0; i < srgb.size(); ++i) {
        if (std::isnan(srgb[i])) {
            return std::nullopt;
        }
        // For example, 0.5 gives 127.5 + 0.5 = 128, and an infinity clamps to 0 or 255.
        channels[i] = static_cast<std::int32_t>(
            std::floor(std::clamp(srgb[i] * 255, 0.0, 255.0) + 0.5 + kTieTolerance));
    }
    return ColourFromComponents(channels[2], channels[1], channels[0]);
}

std::optional<ColourValue> MappedColourOfLinearSrgb(const Coordinates& linear) {
    const Oklab oklab = OklabOfLinearSrgb(linear);
    return Mapped(linear, {oklab.l, oklab.a, oklab.b});
}

std::optional<ColourValue> MappedColourOfOklab(const Oklab& oklab) {
    const Coordinates coordinates{oklab.l, oklab.a, oklab.b};
    return Mapped(LinearSrgbOfOklab(coordinates), coordinates);
}

ColourValue MappedColourOfOklch(double lightness, double chroma, double hueDegrees) {
    return MappedColourOfOklab(AsOklab(OklabOfOklch({lightness, chroma, hueDegrees}))).value_or(0);
}

}  // namespace quorvel::colour
