/*
 * Reads lab(), lch(), oklab(), oklch() and color() from their tokens and turns them into
 * gamut-mapped colours. The four lightness functions share CoordinatesOf, which a
 * LightnessFunction entry steers. Lab and LCH then pass through XYZ D50, XYZ D65 and linear sRGB
 * to MappedColourOfLinearSrgb, while OKLab and OKLCH go straight to MappedColourOfOklab. color()
 * looks up its space by name in kPredefinedSpaces, and that entry's conversion gives the linear
 * sRGB for the same mapping.
 */
#include <algorithm>
#include <string_view>

#include "colour/colour_functions.h"
#include "colour/colour_spaces.h"
#include "colour/gamut_map.h"

namespace quorvel::colour {

namespace {

using Kind = CssToken::Kind;

// How lab(), lch(), oklab() and oklch() read their components, as CSS Color 4 gives it: what
// 100% of each stands for (the lightness's also its top, where it is clamped), and whether the
// last two are a chroma (clamped at 0) and a hue.
struct LightnessFunction {
    // thirdHundred is ignored when polar is set, because the hue is read by HueDegrees instead.
    double lightnessTop, secondHundred, thirdHundred;
    bool polar;
};
constexpr LightnessFunction kLab{100, 125, 125, false};
// lch(50% 50% 30) reads as L 50, C 75 (50% of 150) and H 30 degrees.
constexpr LightnessFunction kLch{100, 150, 0, true};
// oklab(50% 100% -0.1) reads as L 0.5, a 0.4 and b -0.1.
constexpr LightnessFunction kOklab{1, 0.4, 0.4, false};
constexpr LightnessFunction kOklch{1, 0.4, 0, true};

// The three components of a function of these, with spaces only: a comma makes it no colour.
std::optional<CssComponents> SpacedComponents(const std::vector<CssToken>& tokens) {
    auto components = OpaqueCssComponents(tokens, 3);
    // OpaqueCssComponents has already rejected a translucent alpha and any count other than three.
    if (!components || components->commas) {
        return std::nullopt;
    }
    return components;
}

// The coordinates of `function`'s components; nothing when one is of the wrong kind.
std::optional<Coordinates> CoordinatesOf(const std::vector<CssToken>& tokens,
                                         const LightnessFunction& function) {
    const auto components = SpacedComponents(tokens);
    if (!components) {
        return std::nullopt;
    }
    const std::vector<CssToken>& values = components->components;
    // A "none" component reads as 0 here; a dimension or any other name fails.
    const auto lightness = NumberOrPercentage(values[0], function.lightnessTop);
    const auto second = NumberOrPercentage(values[1], function.secondHundred);
    const auto third = function.polar ? HueDegrees(values[2])
                                      : NumberOrPercentage(values[2], function.thirdHundred);
    if (!lightness || !second || !third) {
        return std::nullopt;
    }
    // Only the lightness and a polar chroma are clamped: lab(120 ...) has L 100 and a chroma of -5
    // becomes 0, while a and b keep any sign or size.
    return Coordinates{std::clamp(*lightness, 0.0, function.lightnessTop),
                       function.polar ? std::max(*second, 0.0) : *second, *third};
}

std::optional<ColourValue> ColourOfLabCoordinates(const Coordinates& lab) {
    // Lab is relative to D50 and sRGB to D65, so Bradford adaptation sits between the two
    // conversions.
    return MappedColourOfLinearSrgb(LinearSrgbOfXyzD65(XyzD65OfXyzD50(XyzD50OfLab(lab))));
}

std::optional<ColourValue> ColourOfOklabCoordinates(const Coordinates& oklab) {
    return MappedColourOfOklab({oklab[0], oklab[1], oklab[2]});
}

// color()'s spaces, each with the way from its coordinates to linear sRGB.
struct PredefinedSpace {
    std::u16string_view name;
    // Each entry ends in linear sRGB, reaching it through XYZ D65 when the space is not sRGB.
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
        // ProPhoto's white is D50, so it is adapted to D65 before sRGB.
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
    const auto lab = CoordinatesOf(tokens, kLab);
    return lab ? ColourOfLabCoordinates(*lab) : std::nullopt;
}

std::optional<ColourValue> ColourOfLch(const std::vector<CssToken>& tokens) {
    const auto lch = CoordinatesOf(tokens, kLch);
    return lch ? ColourOfLabCoordinates(LabOfLch(*lch)) : std::nullopt;
}

std::optional<ColourValue> ColourOfOklab(const std::vector<CssToken>& tokens) {
    const auto oklab = CoordinatesOf(tokens, kOklab);
    return oklab ? ColourOfOklabCoordinates(*oklab) : std::nullopt;
}

std::optional<ColourValue> ColourOfOklch(const std::vector<CssToken>& tokens) {
    const auto oklch = CoordinatesOf(tokens, kOklch);
    return oklch ? ColourOfOklabCoordinates(OklabOfOklch(*oklch)) : std::nullopt;
}

std::optional<ColourValue> ColourOfColorFunction(const std::vector<CssToken>& tokens) {
    // The tokenizer lower-cases names, so "Display-P3" matches "display-p3"; a space name must
    // come first.
    if (tokens.empty() || tokens.front().kind != Kind::Name) {
        return std::nullopt;
    }
    const auto space =
        std::ranges::find(kPredefinedSpaces, tokens.front().name, &PredefinedSpace::name);
    if (space == std::end(kPredefinedSpaces)) {
        return std::nullopt;
    }
    // The tokens after the name are copied into a new vector and read as three spaced components.
    const auto components = SpacedComponents({tokens.begin() + 1, tokens.end()});
    if (!components) {
        return std::nullopt;
    }
    Coordinates coordinates{};
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        // 100% stands for 1 and "none" for 0; values are not clamped here, so anything beyond the
        // space is left to the gamut mapping.
        const auto value = NumberOrPercentage(components->components[i], 1);
        if (!value) {
            return std::nullopt;
        }
        coordinates[i] = *value;
    }
    return MappedColourOfLinearSrgb(space->linearSrgbOf(coordinates));
}

}  // namespace quorvel::colour
