#include "colour/notation.h"

#include "colour/css_colour.h"
#include "colour/hex_code.h"
#include "colour/hue_models.h"
#include "colour/japanese_colours.h"
#include "colour/nearest_name.h"

namespace quorvel::colour {

namespace {

constexpr bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
           c == u'\u3000';  // the ideographic space of Japanese text
}

TextView Trimmed(TextView text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

struct NotationEntry {
    Notation notation;
    std::string_view word;
};

// clang-format off
constexpr std::array<NotationEntry, kNotations.size()> kEntries{{
    {Notation::Decimal,      "decimal"},
    {Notation::Code,         "code"},
    {Notation::Web,          "hex"},
    {Notation::Css,          "rgb"},
    {Notation::Hsl,          "hsl"},
    {Notation::Hsv,          "hsv"},
    {Notation::Hwb,          "hwb"},
    {Notation::Cmyk,         "cmyk"},
    {Notation::Lab,          "lab"},
    {Notation::Lch,          "lch"},
    {Notation::Oklab,        "oklab"},
    {Notation::Oklch,        "oklch"},
    {Notation::P3,           "p3"},
    {Notation::Name,         "name"},
    {Notation::JapaneseName, "japanese-name"},
}};
// clang-format on

}  // namespace

std::string_view NotationWord(Notation notation) {
    for (const NotationEntry& entry : kEntries) {
        if (entry.notation == notation) {
            return entry.word;
        }
    }
    return {};
}

std::optional<Notation> NotationOfWord(std::string_view word) {
    for (const NotationEntry& entry : kEntries) {
        if (entry.word == word) {
            return entry.notation;
        }
    }
    return std::nullopt;
}

std::span<const std::string_view> NotationComponents(Notation) {
    return {};
}

Text NotationComponentText(Notation, std::string_view, ColourValue) {
    return {};
}

Text NotationText(Notation notation, ColourValue value) {
    const auto rgb = ComponentsOf(value);
    if (!rgb) {
        return {};
    }
    const auto web = WebValueFromComponents(rgb->red, rgb->green, rgb->blue);
    if (!web) {
        return {};
    }
    switch (notation) {
        case Notation::Decimal: return DecimalText(value);
        case Notation::Code: return CodeText(*web);
        case Notation::Web: return u"#" + CodeText(*web);
        case Notation::Css:
            return u"rgb(" + DecimalText(rgb->red) + u", " + DecimalText(rgb->green) + u", " +
                   DecimalText(rgb->blue) + u")";
        case Notation::Hsl: {
            const Hsl hsl = HslOf(*rgb);
            return u"hsl(" + DecimalText(hsl.hue) + u", " + DecimalText(hsl.saturation) + u"%, " +
                   DecimalText(hsl.lightness) + u"%)";
        }
        case Notation::Name: return Text(NearestCssName(value).name);
        case Notation::JapaneseName: return Text(NearestJapaneseName(value).name);
        default: return {};
    }
    return {};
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
