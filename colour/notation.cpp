#include "colour/notation.h"

#include <algorithm>

#include "colour/cmyk.h"
#include "colour/colour_spaces.h"
#include "colour/css_colour.h"
#include "colour/hex_code.h"
#include "colour/hue_models.h"
#include "colour/japanese_colours.h"
#include "colour/nearest_name.h"
#include "colour/trimmed.h"

namespace quorvel::colour {

namespace {

constexpr bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
           c == u'\u3000';  // the ideographic space of Japanese text
}

TextView Trimmed(TextView text) {
    return TrimmedBy(text, IsSpace);
}

// A notation's components, as numbers before they are written.
using ComponentValues = std::array<double, 4>;

ComponentValues RgbValues(const Components& rgb) {
    return {double(rgb.red), double(rgb.green), double(rgb.blue)};
}

ComponentValues HslValues(const Components& rgb) {
    const Hsl hsl = HslOf(rgb);
    return {double(hsl.hue), double(hsl.saturation), double(hsl.lightness)};
}

ComponentValues HsvValues(const Components& rgb) {
    const Hsv hsv = HsvOf(rgb);
    return {double(hsv.hue), double(hsv.saturation), double(hsv.value)};
}

ComponentValues HwbValues(const Components& rgb) {
    const std::int32_t min = std::min({rgb.red, rgb.green, rgb.blue});
    const std::int32_t max = std::max({rgb.red, rgb.green, rgb.blue});
    return {HueDegreesOf(rgb), min * 100.0 / 255, (255 - max) * 100.0 / 255};
}

ComponentValues CmykValues(const Components& rgb) {
    const Cmyk cmyk = CmykOf(rgb);
    return {double(cmyk.cyan), double(cmyk.magenta), double(cmyk.yellow), double(cmyk.black)};
}

Coordinates LabOf(const Components& rgb) {
    const Coordinates linear = LinearSrgbOfComponents(rgb);
    return LabOfXyzD50(XyzD50OfXyzD65(XyzD65OfLinearSrgb(linear)));
}

Coordinates OklabOf(const Components& rgb) {
    const Coordinates linear = LinearSrgbOfComponents(rgb);
    return OklabOfXyzD65(XyzD65OfLinearSrgb(linear));
}

ComponentValues LabValues(const Components& rgb) {
    const Coordinates lab = LabOf(rgb);
    return {lab[0], lab[1], lab[2]};
}

ComponentValues LchValues(const Components& rgb) {
    const Coordinates lch = LchOfLab(LabOf(rgb));
    return {lch[0], lch[1], lch[2]};
}

// OKLab's lightness written as a percentage, as CSS Color 4's examples write it.
ComponentValues OklabValues(const Components& rgb) {
    const Coordinates oklab = OklabOf(rgb);
    return {oklab[0] * 100, oklab[1], oklab[2]};
}

ComponentValues OklchValues(const Components& rgb) {
    const Coordinates oklch = OklchOfOklab(OklabOf(rgb));
    return {oklch[0] * 100, oklch[1], oklch[2]};
}

ComponentValues DisplayP3Values(const Components& rgb) {
    const Coordinates linear = LinearSrgbOfComponents(rgb);
    const Coordinates p3 = DisplayP3OfLinear(LinearDisplayP3OfXyzD65(XyzD65OfLinearSrgb(linear)));
    return {p3[0], p3[1], p3[2]};
}

// One component as a notation writes it: its word, the decimals it is written with (the same
// for every colour) and its unit.
struct Component {
    std::string_view word;
    int decimals;
    std::u16string_view unit;
};

// One way of writing a colour: either a text of its own (the decimal value and the codes), or
// an opening, components and a separator between them. For a polar notation (chroma, then hue)
// the hue of a colour whose chroma is written as 0 is written as 0 too.
struct Format {
    Notation notation;
    std::string_view word;
    Text (*plainText)(ColourValue value, WebValue web) = nullptr;
    std::u16string_view opening = {};
    std::u16string_view separator = {};
    ComponentValues (*values)(const Components& rgb) = nullptr;
    std::array<Component, 4> components = {};
    std::size_t componentCount = 0;
    std::array<std::string_view, 4> componentWords = {};
    bool polar = false;
    // How far a colour read back from the text may be from the one written, if it is read.
    std::optional<std::int32_t> readBackDrift = std::nullopt;
};

constexpr Format Plain(Notation notation, std::string_view word,
                       Text (*plainText)(ColourValue, WebValue), bool readBack) {
    Format format{notation, word, plainText};
    format.readBackDrift = readBack ? std::optional(0) : std::nullopt;
    return format;
}

// The most a colour read back from a notation in whole numbers drifts on any channel, over
// every colour (the round-trip tests go through them all and find these reached).
constexpr std::int32_t kHslDrift = 5;
constexpr std::int32_t kHsvDrift = 3;
constexpr std::int32_t kCmykDrift = 2;

template <std::size_t Count>
constexpr Format Functional(Notation notation, std::string_view word, std::u16string_view opening,
                            std::u16string_view separator,
                            ComponentValues (*values)(const Components&),
                            const Component (&components)[Count], std::int32_t readBackDrift,
                            bool polar = false) {
    Format format{notation, word, nullptr, opening, separator, values};
    for (std::size_t i = 0; i < Count; ++i) {
        format.components[i] = components[i];
        format.componentWords[i] = components[i].word;
    }
    format.componentCount = Count;
    format.polar = polar;
    format.readBackDrift = readBackDrift;
    return format;
}

// The decimals of hwb, lab, lch, oklab, oklch and p3 are the fewest with which every one of the
// 16,777,216 colours reads back as itself, here and by CSS Color 4's own conversions.
// clang-format off
constexpr Component kRgb[] = {{"r", 0, u""}, {"g", 0, u""}, {"b", 0, u""}};
constexpr Component kHsl[] = {{"h", 0, u""}, {"s", 0, u"%"}, {"l", 0, u"%"}};
constexpr Component kHsv[] = {{"h", 0, u""}, {"s", 0, u"%"}, {"v", 0, u"%"}};
constexpr Component kHwb[] = {{"h", 1, u""}, {"w", 1, u"%"}, {"b", 1, u"%"}};
constexpr Component kCmyk[] = {{"c", 0, u"%"}, {"m", 0, u"%"}, {"y", 0, u"%"}, {"k", 0, u"%"}};
constexpr Component kLab[] = {{"l", 2, u"%"}, {"a", 2, u""}, {"b", 2, u""}};
constexpr Component kLch[] = {{"l", 2, u"%"}, {"c", 2, u""}, {"h", 2, u""}};
constexpr Component kOklab[] = {{"l", 2, u"%"}, {"a", 5, u""}, {"b", 5, u""}};
constexpr Component kOklch[] = {{"l", 2, u"%"}, {"c", 5, u""}, {"h", 2, u""}};
constexpr Component kP3[] = {{"r", 4, u""}, {"g", 4, u""}, {"b", 4, u""}};

constexpr std::array<Format, kNotations.size()> kFormats{{
    Plain(Notation::Decimal, "decimal", [](ColourValue value, WebValue) { return DecimalText(value); }, false),
    Plain(Notation::Code,    "code",    [](ColourValue, WebValue web) { return CodeText(web); }, true),
    Plain(Notation::Web,     "hex",     [](ColourValue, WebValue web) { return Text(1, u'#') += CodeText(web); }, true),
    Functional(Notation::Css,   "rgb",   u"rgb(",   u", ", RgbValues,   kRgb, 0),
    Functional(Notation::Hsl,   "hsl",   u"hsl(",   u", ", HslValues,   kHsl, kHslDrift),
    Functional(Notation::Hsv,   "hsv",   u"hsv(",   u", ", HsvValues,   kHsv, kHsvDrift),
    Functional(Notation::Hwb,   "hwb",   u"hwb(",   u" ",  HwbValues,   kHwb, 0),
    Functional(Notation::Cmyk,  "cmyk",  u"cmyk(",  u", ", CmykValues,  kCmyk, kCmykDrift),
    Functional(Notation::Lab,   "lab",   u"lab(",   u" ",  LabValues,   kLab, 0),
    Functional(Notation::Lch,   "lch",   u"lch(",   u" ",  LchValues,   kLch, 0, true),
    Functional(Notation::Oklab, "oklab", u"oklab(", u" ",  OklabValues, kOklab, 0),
    Functional(Notation::Oklch, "oklch", u"oklch(", u" ",  OklchValues, kOklch, 0, true),
    Functional(Notation::P3,    "p3",    u"color(display-p3 ", u" ", DisplayP3Values, kP3, 0),
    // A name is only the nearest, so a colour read back from it is another.
    Plain(Notation::Name,         "name",          [](ColourValue value, WebValue) { return Text(NearestCssName(value).name); }, false),
    Plain(Notation::JapaneseName, "japanese-name", [](ColourValue value, WebValue) { return Text(NearestJapaneseName(value).name); }, false),
}};
// clang-format on

const Format* FormatOf(Notation notation) {
    const auto format = std::ranges::find(kFormats, notation, &Format::notation);
    return format == kFormats.end() ? nullptr : &*format;
}

// The components as `format` writes them, each after its separator and followed by its unit,
// added to `text`; with `only`, that component's number alone. The hue of a chroma written as
// 0 is written as 0 too.
void AppendComponents(Text& text, const Format& format, const Components& rgb,
                      std::optional<std::size_t> only = std::nullopt) {
    ComponentValues values = format.values(rgb);
    if (format.polar && ScaledToDecimals(values[1], format.components[1].decimals) == 0) {
        values[2] = 0;
    }
    for (std::size_t i = 0; i < format.componentCount; ++i) {
        if (only && *only != i) {
            continue;
        }
        if (!only && i > 0) {
            text += format.separator;
        }
        AppendFixedDecimal(text, values[i], format.components[i].decimals);
        if (!only) {
            text += format.components[i].unit;
        }
    }
}

}  // namespace

std::string_view NotationWord(Notation notation) {
    const Format* format = FormatOf(notation);
    return format ? format->word : std::string_view{};
}

std::optional<Notation> NotationOfWord(std::string_view word) {
    const auto format = std::ranges::find(kFormats, word, &Format::word);
    return format == kFormats.end() ? std::nullopt : std::optional(format->notation);
}

bool IsWritten(Notation notation) {
    const Format* format = FormatOf(notation);
    return format && (format->plainText || format->values);
}

std::optional<std::int32_t> NotationReadBackDrift(Notation notation) {
    const Format* format = FormatOf(notation);
    return format ? format->readBackDrift : std::nullopt;
}

std::span<const std::string_view> NotationComponents(Notation notation) {
    const Format* format = FormatOf(notation);
    if (!format) {
        return {};
    }
    return {format->componentWords.data(), format->componentCount};
}

Text NotationComponentText(Notation notation, std::string_view component, ColourValue value) {
    const Format* format = FormatOf(notation);
    const auto rgb = ComponentsOf(value);
    if (!format || !rgb || !format->values) {
        return {};
    }
    const auto words = NotationComponents(notation);
    const auto found = std::ranges::find(words, component);
    if (found == words.end()) {
        return {};
    }
    Text text;
    AppendComponents(text, *format, *rgb, static_cast<std::size_t>(found - words.begin()));
    return text;
}

Text NotationText(Notation notation, ColourValue value) {
    const Format* format = FormatOf(notation);
    const auto rgb = ComponentsOf(value);
    if (!format || !rgb) {
        return {};
    }
    const auto web = WebValueFromComponents(rgb->red, rgb->green, rgb->blue);
    if (!web) {
        return {};
    }
    if (format->plainText) {
        return format->plainText(value, *web);
    }
    if (!format->values) {
        return {};
    }
    Text text;
    text.reserve(kLongestNotation);
    text += format->opening;
    AppendComponents(text, *format, *rgb);
    text += u')';
    return text;
}

std::optional<ColourValue> ColourOfNotation(TextView text) {
    if (text.size() > kLongestNotation) {
        return std::nullopt;
    }
    text = Trimmed(text);
    if (const auto code = ColourOfCode(text)) {
        return code;
    }
    if (const auto css = ColourOfCss(text)) {
        return css;
    }
    return ColourOfJapaneseName(text);
}

}  // namespace quorvel::colour
