/*
 * Reads the arguments of hsv() and device-cmyk() colour functions into a colour value. Each
 * component is read as a fraction clamped to 0-1, turned into sRGB fractions by RgbOfHsv or
 * RgbOfCmyk, and rounded by ColourOfSrgbFractions. Either function yields nothing as soon as one
 * component fails to read.
 */
#include <algorithm>

#include "colour/cmyk.h"
#include "colour/colour_functions.h"
#include "colour/gamut_map.h"
#include "colour/hue_models.h"

namespace quorvel::colour {

namespace {

using Kind = CssToken::Kind;

// A percentage, or with spaces a number of percent, as a fraction clamped to 0-1.
std::optional<double> PercentFraction(const CssToken& token, bool commas) {
    // With commas only a percentage is taken. With spaces a bare number counts as that many
    // percent, so "50%" and "50" both give 0.5, and "none" gives 0.
    if (commas && token.kind != Kind::Percentage) {
        return std::nullopt;
    }
    const auto percent = NumberOrPercentage(token, 100);
    return percent ? std::optional(std::clamp(*percent / 100, 0.0, 1.0)) : std::nullopt;
}

// A percentage or a number from 0 to 1, clamped to 0-1, as device-cmyk() takes them.
std::optional<double> InkFraction(const CssToken& token) {
    const auto fraction = NumberOrPercentage(token, 1);
    return fraction ? std::optional(std::clamp(*fraction, 0.0, 1.0)) : std::nullopt;
}

}  // namespace

std::optional<ColourValue> ColourOfHsv(const std::vector<CssToken>& tokens) {
    const auto components = OpaqueCssComponents(tokens, 3);
    if (!components) {
        return std::nullopt;
    }
    const auto hue = HueDegrees(components->components[0]);
    const auto saturation = PercentFraction(components->components[1], components->commas);
    const auto value = PercentFraction(components->components[2], components->commas);
    if (!hue || !saturation || !value) {
        return std::nullopt;
    }
    return ColourOfSrgbFractions(RgbOfHsv(*hue, *saturation, *value));
}

std::optional<ColourValue> ColourOfCmyk(const std::vector<CssToken>& tokens) {
    const auto arguments = SplitCssArguments(tokens);
    // A slash alpha is refused. With commas a fifth value would make five values, so both syntaxes
    // take exactly four inks, and "40%" and "0.4" both read as 0.4.
    if (!arguments || arguments->alpha || arguments->values.size() != 4) {
        return std::nullopt;
    }
    std::array<double, 4> inks{};
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const auto ink = InkFraction(arguments->values[i]);
        if (!ink) {
            return std::nullopt;
        }
        inks[i] = *ink;
    }
    return ColourOfSrgbFractions(RgbOfCmyk(inks[0], inks[1], inks[2], inks[3]));
}

}  // namespace quorvel::colour
