#include <algorithm>
#include <string_view>
#include <tuple>

#include "colour/colour_functions.h"
#include "colour/colour_spaces.h"
#include "colour/gamut_map.h"

namespace quorvel::colour {

namespace {

using Kind = CssToken::Kind;

// What 100% of each component stands for, and the lightness's range, as CSS Color 4 gives them.
constexpr double kLabLightnessHundred = 100;
constexpr double kLabAxisHundred = 125;
constexpr double kLchChromaHundred = 150;
constexpr double kOklabLightnessHundred = 1;
constexpr double kOklabAxisHundred = 0.4;
constexpr double kOklchChromaHundred = 0.4;

// The three components of a function of these, with spaces only: a comma makes it no colour.
std::optional<CssComponents> SpacedComponents(const std::vector<CssToken>& tokens) {
    auto components = OpaqueCssComponents(tokens, 3);
    if (!components || components->commas) {
        return std::nullopt;
    }
    return components;
}

// Lightness, then two components that are numbers or percentages or (for the polar forms) a
// chroma and a hue; nothing when one is of the wrong kind.
std::optional<Coordinates> LightnessAnd(const std::vector<CssToken>& tokens, double lightnessTop,
                                        double secondHundred, double thirdHundred, bool polar) {
    const auto components = SpacedComponents(tokens);
    if (!components) {
        return std::nullopt;
    }
    const auto& [lightnessToken, second, third] =
        std::tie(components->components[0], components->components[1], components->components[2]);
    const auto lightness = NumberOrPercentage(lightnessToken, lightnessTop);
    const auto b = NumberOrPercentage(second, secondHundred);
    const auto c = polar ? HueDegrees(third) : NumberOrPercentage(third, thirdHundred);
    if (!lightness || !b || !c) {
        return std::nullopt;
    }
    const double clampedLightness = std::clamp(*lightness, 0.0, lightnessTop);
    return Coordinates{clampedLightness, polar ? std::max(*b, 0.0) : *b, *c};
}

std::optional<ColourValue> ColourOfLabCoordinates(const Coordinates& lab) {
    return MappedColourOfLinearSrgb(LinearSrgbOfXyzD65(XyzD65OfXyzD50(XyzD50OfLab(lab))));
}

std::optional<ColourValue> ColourOfOklabCoordinates(const Coordinates& oklab) {
    return MappedColourOfOklab({oklab[0], oklab[1], oklab[2]});
}

// color()'s spaces, each with the way from its coordinates to linear sRGB.
struct PredefinedSpace {
    std::u16string_view name;
    Coordinates (*linearSrgbOf)(const Coordinates&);
};
// clang-format off
constexpr PredefinedSpace kPredefinedSpaces[] = {
    {u"srgb",         [](const Coordinates& c) { return LinearOfSrgb(c); }},
    {u"srgb-linear",  [](const Coordinates& c) { return c; }},
    {u"display-p3",   [](const Coordinates& c) {
        return LinearSrgbOfXyzD65(XyzD65OfLinearDisplayP3(LinearOfDisplayP3(c))); }},
    {u"a98-rgb",      [](const Coordinates& c) {
        return LinearSrgbOfXyzD65(XyzD65OfLinearA98Rgb(LinearOfA98Rgb(c))); }},
    {u"prophoto-rgb", [](const Coordinates& c) {
        return LinearSrgbOfXyzD65(XyzD65OfXyzD50(XyzD50OfLinearProphotoRgb(LinearOfProphotoRgb(c)))); }},
    {u"rec2020",      [](const Coordinates& c) {
        return LinearSrgbOfXyzD65(XyzD65OfLinearRec2020(LinearOfRec2020(c))); }},
    {u"xyz",          [](const Coordinates& c) { return LinearSrgbOfXyzD65(c); }},
    {u"xyz-d65",      [](const Coordinates& c) { return LinearSrgbOfXyzD65(c); }},
    {u"xyz-d50",      [](const Coordinates& c) { return LinearSrgbOfXyzD65(XyzD65OfXyzD50(c)); }},
};
// clang-format on

}  // namespace

std::optional<ColourValue> ColourOfLab(const std::vector<CssToken>& tokens) {
    const auto lab =
        LightnessAnd(tokens, kLabLightnessHundred, kLabAxisHundred, kLabAxisHundred, false);
    return lab ? ColourOfLabCoordinates(*lab) : std::nullopt;
}

std::optional<ColourValue> ColourOfLch(const std::vector<CssToken>& tokens) {
    const auto lch = LightnessAnd(tokens, kLabLightnessHundred, kLchChromaHundred, 0, true);
    return lch ? ColourOfLabCoordinates(LabOfLch(*lch)) : std::nullopt;
}

std::optional<ColourValue> ColourOfOklab(const std::vector<CssToken>& tokens) {
    const auto oklab =
        LightnessAnd(tokens, kOklabLightnessHundred, kOklabAxisHundred, kOklabAxisHundred, false);
    return oklab ? ColourOfOklabCoordinates(*oklab) : std::nullopt;
}

std::optional<ColourValue> ColourOfOklch(const std::vector<CssToken>& tokens) {
    const auto oklch = LightnessAnd(tokens, kOklabLightnessHundred, kOklchChromaHundred, 0, true);
    return oklch ? ColourOfOklabCoordinates(OklabOfOklch(*oklch)) : std::nullopt;
}

std::optional<ColourValue> ColourOfColorFunction(const std::vector<CssToken>& tokens) {
    if (tokens.empty() || tokens.front().kind != Kind::Name) {
        return std::nullopt;
    }
    const auto space =
        std::ranges::find(kPredefinedSpaces, tokens.front().name, &PredefinedSpace::name);
    if (space == std::end(kPredefinedSpaces)) {
        return std::nullopt;
    }
    const auto components = SpacedComponents({tokens.begin() + 1, tokens.end()});
    if (!components) {
        return std::nullopt;
    }
    Coordinates coordinates{};
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        const auto value = NumberOrPercentage(components->components[i], 1);
        if (!value) {
            return std::nullopt;
        }
        coordinates[i] = *value;
    }
    return MappedColourOfLinearSrgb(space->linearSrgbOf(coordinates));
}

}  // namespace quorvel::colour
