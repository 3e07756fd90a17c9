/*
 * Tokenizes the text inside a colour function's brackets and reads the resulting tokens. Tokenizer
 * walks the text once: it drops white space and emits commas, slashes, numbers, percentages,
 * dimensions and lower-cased names, and any other character fails the whole text.
 * SplitCssArguments checks the comma form or the space form and separates an alpha given after a
 * slash. TakeCssComponents treats a fourth comma-separated value as alpha and checks the count,
 * and OpaqueCssComponents also requires the alpha to be absent or full. NumberOrPercentage and
 * HueDegrees then turn single tokens into numbers.
 */
#include "colour/css_tokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "colour/ascii.h"

namespace quorvel::colour {

namespace {

using Kind = CssToken::Kind;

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

class Tokenizer {
public:
    explicit Tokenizer(TextView text) : text_(text) {}

    std::optional<std::vector<CssToken>> Tokens() {
        std::vector<CssToken> tokens;
        // This is only a hint; longer texts simply grow the vector.
        tokens.reserve(9);  // enough for any colour: a space's name, three commas, four values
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
                // The unit must follow with no space: "90deg" is one dimension, while "90 deg" is
                // a number followed by a name.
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
                // For example "(" or "\" makes the whole text no tokens.
                return std::nullopt;  // brackets, escapes, comments and anything else
            }
        }
        return tokens;
    }

private:
    char16_t At(std::size_t offset) const { return offset < text_.size() ? text_[offset] : u'\0'; }

    bool StartsNumber() const {
        // An optional sign and an optional "." must be followed by a digit: "+.5" starts a number,
        // but "-" or "." alone does not.
        std::size_t i = At(0) == u'+' || At(0) == u'-' ? 1 : 0;
        if (At(i) == u'.') {
            ++i;
        }
        return IsDigit(At(i));
    }

    bool StartsName() const {
        // A leading "-" begins a name only before a name start or a second "-", as in "-x" or
        // "--x".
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
            // A "+" is dropped because std::from_chars does not accept a leading plus.
            ascii += At(i++) == u'-' ? "-" : "";
        }
        takeDigits();
        // A "." counts only before a digit, so in "5." the "." is left behind and then fails the
        // tokenizer.
        if (At(i) == u'.' && IsDigit(At(i + 1))) {
            ascii += static_cast<char>(At(i++));
            takeDigits();
        }
        bool tinyIfOutOfRange = false;
        const bool signedExponent = At(i + 1) == u'+' || At(i + 1) == u'-';
        // "e" is an exponent only when digits follow it, possibly after a sign; in "1em" the "em"
        // is left to become a dimension's unit.
        if ((At(i) == u'e' || At(i) == u'E') && IsDigit(At(i + 1 + (signedExponent ? 1 : 0)))) {
            ascii += 'e';
            ++i;
            if (signedExponent) {
                // A negative exponent that is out of range means underflow: "1e-400" gives 0,
                // while "1e400" gives infinity.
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
            // The sign comes from the assembled text, so "-1e400" gives negative infinity and
            // "-1e-400" gives -0.
            return ascii.front() == '-' ? -magnitude : magnitude;
        }
        // The text holds only the characters checked above, so this fails only if from_chars stops
        // early.
        if (error != std::errc{} || stop != end) {
            return std::nullopt;
        }
        return value;
    }

    std::u16string TakeName() {
        std::size_t length = 0;
        // Names stop at the first character that is not a name character; escapes are not read.
        while (length < text_.size() && IsNameCharacter(text_[length])) {
            ++length;
        }
        std::u16string name(text_.substr(0, length));
        // Lower-casing lets "DEG" match deg and "NONE" match none.
        std::ranges::transform(name, name.begin(), AsciiLower);
        text_.remove_prefix(length);
        return name;
    }

    TextView text_;
};

// CSS's angle units, each as a fraction of degrees, so that 100grad is exactly 90deg.
struct AngleUnit {
    std::u16string_view name;
    // A value in degrees is value × degrees / per: 100grad gives 100 × 360 / 400 = 90, and 0.5turn
    // gives 180.
    double degrees, per;
};
constexpr AngleUnit kAngleUnits[] = {
    {u"deg", 1, 1},
    {u"grad", 360, 400},
    {u"rad", 180, std::numbers::pi},
    {u"turn", 360, 1},
};

}  // namespace

std::optional<std::vector<CssToken>> CssTokens(TextView arguments) {
    return Tokenizer(arguments).Tokens();
}

std::optional<CssArguments> SplitCssArguments(const std::vector<CssToken>& tokens) {
    const auto isValue = [](const CssToken& token) {
        return token.kind != Kind::Comma && token.kind != Kind::Slash;
    };
    const auto isComma = [](const CssToken& token) { return token.kind == Kind::Comma; };
    // A single comma anywhere puts the whole list in comma form.
    CssArguments arguments{std::ranges::any_of(tokens, isComma), {}, std::nullopt};
    if (arguments.commas) {
        // In comma form values and commas alternate, so "1,2,3" is 5 tokens; an even count means a
        // leading, trailing or doubled comma.
        if (tokens.size() % 2 == 0) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const CssToken& token = tokens[i];
            // In comma form, names (including "none") and slashes are rejected where a value
            // should be.
            if (i % 2 == 1 ? !isComma(token) : !isValue(token) || token.kind == Kind::Name) {
                return std::nullopt;
            }
            if (i % 2 == 0) {
                arguments.values.push_back(token);
            }
        }
        return arguments;
    }
    const auto slash = std::ranges::find(tokens, Kind::Slash, &CssToken::kind);
    // In space form the values are everything before the first slash, and names such as "none" are
    // allowed there.
    if (!std::all_of(tokens.begin(), slash, isValue)) {
        return std::nullopt;
    }
    arguments.values.assign(tokens.begin(), slash);
    if (slash != tokens.end()) {
        // Exactly one value must follow the slash: "1 2 3 /" and "1 2 3 / 0.5 6" both fail.
        if (std::next(slash) == tokens.end() || std::next(slash, 2) != tokens.end() ||
            !isValue(*std::next(slash))) {
            return std::nullopt;
        }
        arguments.alpha = *std::next(slash);
    }
    return arguments;
}

std::optional<CssComponents> TakeCssComponents(CssArguments arguments, std::size_t count) {
    // A legacy four-value list such as rgba(1, 2, 3, 0.5) has its last value taken as the alpha.
    if (arguments.commas && arguments.values.size() == count + 1) {
        arguments.alpha = arguments.values.back();
        arguments.values.pop_back();
    }
    if (arguments.values.size() != count) {
        return std::nullopt;
    }
    return CssComponents{arguments.commas, std::move(arguments.values), std::move(arguments.alpha)};
}

std::optional<CssComponents> OpaqueCssComponents(const std::vector<CssToken>& tokens,
                                                 std::size_t count) {
    auto arguments = SplitCssArguments(tokens);
    if (!arguments) {
        return std::nullopt;
    }
    auto components = TakeCssComponents(std::move(*arguments), count);
    // A translucent alpha makes the text no colour.
    if (!components || !IsOpaque(components->alpha)) {
        return std::nullopt;
    }
    return components;
}

bool IsNone(const CssToken& token) {
    return token.kind == Kind::Name && token.name == u"none";
}

bool IsOpaque(const std::optional<CssToken>& alpha) {
    if (!alpha) {
        return true;
    }
    switch (alpha->kind) {
        // An alpha above full, such as 1.5 or 150%, still counts as opaque; a "none" alpha is a
        // name and so counts as translucent.
        case Kind::Number: return alpha->value >= 1;
        case Kind::Percentage: return alpha->value >= 100;
        default: return false;
    }
}

std::optional<double> NumberOrPercentage(const CssToken& token, double hundredPercent) {
    switch (token.kind) {
        case Kind::Number: return token.value;
        // For example, 50% with hundredPercent 255 gives 127.5.
        case Kind::Percentage: return token.value * hundredPercent / 100;
        // Dimensions and names other than "none" give nothing.
        default: return IsNone(token) ? std::optional(0.0) : std::nullopt;
    }
}

std::optional<double> HueDegrees(const CssToken& token) {
    double degrees = 0;
    if (token.kind == Kind::Number) {
        degrees = token.value;
    } else if (token.kind == Kind::Dimension) {
        const auto unit = std::ranges::find(kAngleUnits, token.name, &AngleUnit::name);
        if (unit == std::end(kAngleUnits)) {
            return std::nullopt;
        }
        // The unit must be an angle: "90px" gives nothing, and π rad gives 180.
        degrees = token.value * unit->degrees / unit->per;
    } else if (!IsNone(token)) {
        return std::nullopt;
    }
    if (!std::isfinite(degrees)) {
        // A number that overflowed to infinity, such as 1e400, lands here.
        return 0.0;  // as CSS takes an infinite hue
    }
    // fmod keeps the dividend's sign: -30 becomes 330 after the correction, and 720 becomes 0.
    const double turned = std::fmod(degrees, 360.0);
    const double hue = turned < 0 ? turned + 360 : turned;
    return hue < 360 ? hue : 0;  // a hair below 0 plus 360 rounds to 360
}

}  // namespace quorvel::colour
