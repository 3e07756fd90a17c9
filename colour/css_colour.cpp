#include "colour/css_colour.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "colour/ascii.h"
#include "colour/hex_code.h"
#include "colour/hue_models.h"
#include "colour/named_colours.h"

namespace quorvel::colour {

namespace {

// One token of a function's arguments, split as CSS splits them.
struct Token {
    enum class Kind { Number, Percentage, Dimension, Name, Comma, Slash };
    Kind kind;
    double value = 0;
    std::u16string name = {};  // a dimension's unit or a name, in lower case
};
using Kind = Token::Kind;

constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

constexpr bool IsCssSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// What may start a CSS name: letters, "_" and anything beyond ASCII.
constexpr bool IsNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}

constexpr bool IsNameCharacter(char16_t c) {
    return IsNameStart(c) || IsDigit(c) || c == u'-';
}

// Splits a function's arguments into tokens, front to back. White space only separates
// tokens: "10%20%" is two percentages, "1 2" two numbers and "12" one.
class Tokenizer {
public:
    explicit Tokenizer(TextView text) : text_(text) {}

    std::optional<std::vector<Token>> Tokens() {
        std::vector<Token> tokens;
        tokens.reserve(8);  // enough for any colour: three commas and four values
        while (!text_.empty()) {
            const char16_t c = text_.front();
            if (IsCssSpace(c)) {
                text_.remove_prefix(1);
            } else if (c == u',' || c == u'/') {
                tokens.push_back({c == u',' ? Kind::Comma : Kind::Slash});
                text_.remove_prefix(1);
            } else if (StartsNumber()) {
                const auto value = TakeNumber();
                if (!value) {
                    return std::nullopt;
                }
                if (At(0) == u'%') {
                    text_.remove_prefix(1);
                    tokens.push_back({Kind::Percentage, *value});
                } else if (StartsName()) {
                    tokens.push_back({Kind::Dimension, *value, TakeName()});
                } else {
                    tokens.push_back({Kind::Number, *value});
                }
            } else if (StartsName()) {
                tokens.push_back({Kind::Name, 0, TakeName()});
            } else {
                return std::nullopt;  // brackets, escapes, comments and anything else
            }
        }
        return tokens;
    }

private:
    char16_t At(std::size_t offset) const { return offset < text_.size() ? text_[offset] : u'\0'; }

    bool StartsNumber() const {
        std::size_t i = At(0) == u'+' || At(0) == u'-' ? 1 : 0;
        if (At(i) == u'.') {
            ++i;
        }
        return IsDigit(At(i));
    }

    bool StartsName() const {
        return IsNameStart(At(0)) || (At(0) == u'-' && (IsNameStart(At(1)) || At(1) == u'-'));
    }

    // A CSS number: a sign, digits with a fraction or without, and an exponent ("-1.5e2").
    // One too large for a double is infinite, and one too small is 0.
    std::optional<double> TakeNumber() {
        std::string ascii;
        std::size_t i = 0;
        const auto takeDigits = [&] {
            while (IsDigit(At(i))) {
                ascii += static_cast<char>(At(i++));
            }
        };
        if (At(i) == u'+' || At(i) == u'-') {
            ascii += At(i++) == u'-' ? "-" : "";
        }
        takeDigits();
        if (At(i) == u'.' && IsDigit(At(i + 1))) {
            ascii += static_cast<char>(At(i++));
            takeDigits();
        }
        bool tinyIfOutOfRange = false;
        const bool signedExponent = At(i + 1) == u'+' || At(i + 1) == u'-';
        if ((At(i) == u'e' || At(i) == u'E') && IsDigit(At(i + 1 + (signedExponent ? 1 : 0)))) {
            ascii += 'e';
            ++i;
            if (signedExponent) {
                tinyIfOutOfRange = At(i) == u'-';
                ascii += static_cast<char>(At(i++));
            }
            takeDigits();
        }
        text_.remove_prefix(i);
        double value = 0;
        const char* const end = ascii.data() + ascii.size();
        const auto [stop, error] = std::from_chars(ascii.data(), end, value);
        if (error == std::errc::result_out_of_range) {
            const double magnitude =
                tinyIfOutOfRange ? 0.0 : std::numeric_limits<double>::infinity();
            return ascii.front() == '-' ? -magnitude : magnitude;
        }
        if (error != std::errc{} || stop != end) {
            return std::nullopt;
        }
        return value;
    }

    std::u16string TakeName() {
        std::size_t length = 0;
        while (length < text_.size() && IsNameCharacter(text_[length])) {
            ++length;
        }
        std::u16string name(text_.substr(0, length));
        std::ranges::transform(name, name.begin(), AsciiLower);
        text_.remove_prefix(length);
        return name;
    }

    TextView text_;
};

// A function's arguments: three components and perhaps an alpha, in the syntax with commas
// (rgb(1, 2, 3, 0.5)) or the one with spaces (rgb(1 2 3 / 0.5)).
struct Arguments {
    bool commas;
    std::array<Token, 3> components;
    std::optional<Token> alpha;
};

std::optional<Arguments> Split(const std::vector<Token>& tokens) {
    const auto isValue = [](const Token& token) {
        return token.kind != Kind::Comma && token.kind != Kind::Slash;
    };
    const auto isComma = [](const Token& token) { return token.kind == Kind::Comma; };
    if (std::ranges::any_of(tokens, isComma)) {
        // v, v, v or v, v, v, a: values and commas take turns, and "none" belongs to the other
        // syntax.
        if (tokens.size() != 5 && tokens.size() != 7) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (i % 2 == 1 ? !isComma(token) : !isValue(token) || token.kind == Kind::Name) {
                return std::nullopt;
            }
        }
        return Arguments{true,
                         {tokens[0], tokens[2], tokens[4]},
                         tokens.size() == 7 ? std::optional(tokens[6]) : std::nullopt};
    }
    // v v v or v v v / a
    if (tokens.size() != 3 && tokens.size() != 5) {
        return std::nullopt;
    }
    if (!std::all_of(tokens.begin(), tokens.begin() + 3, isValue) ||
        (tokens.size() == 5 && (tokens[3].kind != Kind::Slash || !isValue(tokens[4])))) {
        return std::nullopt;
    }
    return Arguments{false,
                     {tokens[0], tokens[1], tokens[2]},
                     tokens.size() == 5 ? std::optional(tokens[4]) : std::nullopt};
}

bool IsNone(const Token& token) {
    return token.kind == Kind::Name && token.name == u"none";
}

// An alpha of 1 or more, as CSS clamps it, is opaque; "none" counts as 0.
bool IsOpaque(const std::optional<Token>& alpha) {
    if (!alpha) {
        return true;
    }
    switch (alpha->kind) {
        case Kind::Number: return alpha->value >= 1;
        case Kind::Percentage: return alpha->value >= 100;
        default: return false;
    }
}

// A red, green or blue component on a scale of 0-255.
std::optional<double> RgbComponent(const Token& token) {
    switch (token.kind) {
        case Kind::Number: return token.value;
        case Kind::Percentage: return token.value * 255 / 100;  // 50% is exactly 127.5
        default: return IsNone(token) ? std::optional(0.0) : std::nullopt;
    }
}

// A saturation, lightness, whiteness or blackness as a fraction: 50% and 50 are 0.5.
std::optional<double> Fraction(const Token& token) {
    if (token.kind == Kind::Number || token.kind == Kind::Percentage) {
        return token.value / 100;
    }
    return IsNone(token) ? std::optional(0.0) : std::nullopt;
}

// CSS's angle units, each as a fraction of degrees, so that 100grad is exactly 90deg.
struct AngleUnit {
    std::u16string_view name;
    double degrees, per;
};
constexpr AngleUnit kAngleUnits[] = {
    {u"deg", 1, 1},
    {u"grad", 360, 400},
    {u"rad", 180, std::numbers::pi},
    {u"turn", 360, 1},
};

// A hue in degrees from 0 up to 360; a number is a number of degrees.
std::optional<double> Hue(const Token& token) {
    double degrees = 0;
    if (token.kind == Kind::Number) {
        degrees = token.value;
    } else if (token.kind == Kind::Dimension) {
        const auto unit = std::ranges::find(kAngleUnits, token.name, &AngleUnit::name);
        if (unit == std::end(kAngleUnits)) {
            return std::nullopt;
        }
        degrees = token.value * unit->degrees / unit->per;
    } else if (!IsNone(token)) {
        return std::nullopt;
    }
    if (!std::isfinite(degrees)) {
        return 0.0;  // as CSS takes an infinite hue
    }
    const double turned = std::fmod(degrees, 360.0);
    const double hue = turned < 0 ? turned + 360 : turned;
    return hue < 360 ? hue : 0;  // a hair below 0 plus 360 rounds to 360
}

// One channel from 0-255 (or beyond, for a colour the screen cannot show), clamped and rounded
// to the nearest integer, halves up. Decimal inputs such as 10% are inexact in binary, so a
// channel that is exactly halfway may be computed a hair below; the tolerance still rounds it
// up, as the exact value would be.
std::optional<std::int32_t> Channel(double value) {
    constexpr double kTieTolerance = 1e-9;
    if (std::isnan(value)) {
        return std::nullopt;  // the arithmetic of absurdly large components
    }
    return static_cast<std::int32_t>(
        std::floor(std::clamp(value, 0.0, 255.0) + 0.5 + kTieTolerance));
}

std::optional<ColourValue> ColourOfChannels(double red, double green, double blue) {
    const auto r = Channel(red), g = Channel(green), b = Channel(blue);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return ColourFromComponents(*b, *g, *r);
}

std::optional<ColourValue> ColourOfFractions(const RgbFractions& rgb) {
    return ColourOfChannels(rgb[0] * 255, rgb[1] * 255, rgb[2] * 255);
}

std::optional<ColourValue> ColourOfRgb(const Arguments& arguments) {
    const auto& [red, green, blue] = arguments.components;
    // With commas the three are all numbers or all percentages.
    if (arguments.commas && (red.kind != green.kind || green.kind != blue.kind)) {
        return std::nullopt;
    }
    const auto r = RgbComponent(red), g = RgbComponent(green), b = RgbComponent(blue);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return ColourOfChannels(*r, *g, *b);
}

std::optional<ColourValue> ColourOfHsl(const Arguments& arguments) {
    const auto& [hueToken, saturationToken, lightnessToken] = arguments.components;
    // With commas saturation and lightness are percentages.
    if (arguments.commas &&
        (saturationToken.kind != Kind::Percentage || lightnessToken.kind != Kind::Percentage)) {
        return std::nullopt;
    }
    const auto hue = Hue(hueToken);
    const auto saturation = Fraction(saturationToken);
    const auto lightness = Fraction(lightnessToken);
    if (!hue || !saturation || !lightness) {
        return std::nullopt;
    }
    // CSS clamps a negative saturation, and nothing else, before converting.
    return ColourOfFractions(RgbOfHsl(*hue, std::max(*saturation, 0.0), *lightness));
}

std::optional<ColourValue> ColourOfHwb(const Arguments& arguments) {
    if (arguments.commas) {
        return std::nullopt;
    }
    const auto& [hueToken, whitenessToken, blacknessToken] = arguments.components;
    const auto hue = Hue(hueToken);
    const auto whiteness = Fraction(whitenessToken);
    const auto blackness = Fraction(blacknessToken);
    if (!hue || !whiteness || !blackness) {
        return std::nullopt;
    }
    return ColourOfFractions(RgbOfHwb(*hue, *whiteness, *blackness));
}

// name(arguments), the name in either case and directly followed by the bracket at `open`.
std::optional<ColourValue> ColourOfFunction(TextView text, std::size_t open) {
    if (text.back() != u')') {
        return std::nullopt;
    }
    std::u16string name(text.substr(0, open));
    std::ranges::transform(name, name.begin(), AsciiLower);
    const auto tokens = Tokenizer(text.substr(open + 1, text.size() - open - 2)).Tokens();
    if (!tokens) {
        return std::nullopt;
    }
    const auto arguments = Split(*tokens);
    if (!arguments || !IsOpaque(arguments->alpha)) {
        return std::nullopt;
    }
    if (name == u"rgb" || name == u"rgba") {
        return ColourOfRgb(*arguments);
    }
    if (name == u"hsl" || name == u"hsla") {
        return ColourOfHsl(*arguments);
    }
    if (name == u"hwb") {
        return ColourOfHwb(*arguments);
    }
    return std::nullopt;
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
