#include "colour/css_colour.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "colour/ascii.h"
#include "colour/colour_functions.h"
#include "colour/css_tokens.h"
#include "colour/gamut_map.h"
#include "colour/hex_code.h"
#include "colour/hue_models.h"
#include "colour/named_colours.h"

namespace quorvel::colour {

namespace {

using Kind = CssToken::Kind;

// A red, green or blue component as a fraction: 255 and 100% are 1.
std::optional<double> RgbComponent(const CssToken& token) {
    const auto value = NumberOrPercentage(token, 255);  // 50% is exactly 127.5
    return value ? std::optional(*value / 255) : std::nullopt;
}

// A saturation, lightness, whiteness or blackness as a fraction: 50% and 50 are 0.5.
std::optional<double> Fraction(const CssToken& token) {
    const auto percent = NumberOrPercentage(token, 100);
    return percent ? std::optional(*percent / 100) : std::nullopt;
}

std::optional<ColourValue> ColourOfRgb(const std::vector<CssToken>& tokens) {
    const auto components = OpaqueCssComponents(tokens, 3);
    if (!components) {
        return std::nullopt;
    }
    const auto& [red, green, blue] =
        std::tie(components->components[0], components->components[1], components->components[2]);
    // With commas the three are all numbers or all percentages.
    if (components->commas && (red.kind != green.kind || green.kind != blue.kind)) {
        return std::nullopt;
    }
    const auto r = RgbComponent(red), g = RgbComponent(green), b = RgbComponent(blue);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return ColourOfSrgbFractions({*r, *g, *b});
}

// hsl() and hwb(): a hue and two fractions.
struct HueAndFractions {
    double hue, first, second;
};
std::optional<HueAndFractions> HueAndTwoFractions(const CssComponents& components) {
    const auto hue = HueDegrees(components.components[0]);
    const auto first = Fraction(components.components[1]);
    const auto second = Fraction(components.components[2]);
    if (!hue || !first || !second) {
        return std::nullopt;
    }
    return HueAndFractions{*hue, *first, *second};
}

std::optional<ColourValue> ColourOfHsl(const std::vector<CssToken>& tokens) {
    const auto components = OpaqueCssComponents(tokens, 3);
    // With commas saturation and lightness are percentages.
    if (!components ||
        (components->commas && (components->components[1].kind != Kind::Percentage ||
                                components->components[2].kind != Kind::Percentage))) {
        return std::nullopt;
    }
    const auto hsl = HueAndTwoFractions(*components);
    if (!hsl) {
        return std::nullopt;
    }
    // CSS clamps a negative saturation, and nothing else, before converting.
    return ColourOfSrgbFractions(RgbOfHsl(hsl->hue, std::max(hsl->first, 0.0), hsl->second));
}

std::optional<ColourValue> ColourOfHwb(const std::vector<CssToken>& tokens) {
    const auto components = OpaqueCssComponents(tokens, 3);
    if (!components || components->commas) {
        return std::nullopt;
    }
    const auto hwb = HueAndTwoFractions(*components);
    if (!hwb) {
        return std::nullopt;
    }
    return ColourOfSrgbFractions(RgbOfHwb(hwb->hue, hwb->first, hwb->second));
}

// Every function read, by its name in lower case.
struct ColourFunction {
    std::u16string_view name;
    std::optional<ColourValue> (*read)(const std::vector<CssToken>& tokens);
};
constexpr ColourFunction kColourFunctions[] = {
    {u"rgb", ColourOfRgb},     {u"rgba", ColourOfRgb},
    {u"hsl", ColourOfHsl},     {u"hsla", ColourOfHsl},
    {u"hwb", ColourOfHwb},     {u"lab", ColourOfLab},
    {u"lch", ColourOfLch},     {u"oklab", ColourOfOklab},
    {u"oklch", ColourOfOklch}, {u"color", ColourOfColorFunction},
    {u"hsv", ColourOfHsv},     {u"cmyk", ColourOfCmyk},
};

// name(arguments), the name in either case and directly followed by the bracket at `open`.
std::optional<ColourValue> ColourOfFunction(TextView text, std::size_t open) {
    if (text.back() != u')') {
        return std::nullopt;
    }
    std::u16string name(text.substr(0, open));
    std::ranges::transform(name, name.begin(), AsciiLower);
    const auto function = std::ranges::find(kColourFunctions, name, &ColourFunction::name);
    if (function == std::end(kColourFunctions)) {
        return std::nullopt;
    }
    const auto tokens = CssTokens(text.substr(open + 1, text.size() - open - 2));
    return tokens ? function->read(*tokens) : std::nullopt;
}

// The digits after "#": 3 or 6 of them, or 4 or 8 ending in a full alpha.
std::optional<ColourValue> ColourOfHex(TextView digits) {
    const auto isF = [](TextView digit) { return HexDigitValue(digit) == 15; };
    switch (digits.size()) {
        case 4:
            if (!isF(digits.substr(3))) {
                return std::nullopt;
            }
            [[fallthrough]];
        case 3: {
            // Each digit stands for two: #A3C is #AA33CC.
            const Text doubled{digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
            return ColourOfCode(doubled);
        }
        case 8:
            if (!isF(digits.substr(6, 1)) || !isF(digits.substr(7))) {
                return std::nullopt;
            }
            [[fallthrough]];
        case 6: return ColourOfCode(digits.substr(0, 6));
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<ColourValue> ColourOfCss(TextView text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == u'#') {
        return ColourOfHex(text.substr(1));
    }
    const std::size_t open = text.find(u'(');
    if (open == TextView::npos) {
        return ColourNamed(text);
    }
    return ColourOfFunction(text, open);
}

}  // namespace quorvel::colour
