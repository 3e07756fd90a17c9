#include "colour/notation.h"

#include "colour/hex_code.h"

namespace quorvel::colour {

namespace {

// Longer than any colour written with generous spacing; a longer clipboard text is prose.
constexpr std::size_t kLongestNotation = 64;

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

constexpr char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Reads from the front of `text`, consuming what it read.
class Reader {
public:
    explicit Reader(TextView text) : text_(text) {}

    bool AtEnd() const { return text_.empty(); }

    void SkipSpaces() {
        while (!text_.empty() && (text_.front() == u' ' || text_.front() == u'\t')) {
            text_.remove_prefix(1);
        }
    }

    // The ASCII word `word` (lower case) in either case.
    bool Take(std::u16string_view word) {
        if (text_.size() < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (AsciiLower(text_[i]) != word[i]) {
                return false;
            }
        }
        text_.remove_prefix(word.size());
        return true;
    }

    // A decimal integer from 0 to 255; leading zeros are allowed.
    std::optional<std::int32_t> TakeComponent() {
        std::int32_t value = 0;
        std::size_t digits = 0;
        while (digits < text_.size() && text_[digits] >= u'0' && text_[digits] <= u'9') {
            value = value * 10 + (text_[digits] - u'0');
            if (value > 255) {
                return std::nullopt;
            }
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        text_.remove_prefix(digits);
        return value;
    }

private:
    TextView text_;
};

std::optional<ColourValue> ColourOfCss(TextView text) {
    Reader reader(text);
    if (!reader.Take(u"rgb(")) {
        return std::nullopt;
    }
    std::int32_t rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        reader.SkipSpaces();
        const auto component = reader.TakeComponent();
        if (!component) {
            return std::nullopt;
        }
        rgb[i] = *component;
        reader.SkipSpaces();
        if (!reader.Take(i < 2 ? u"," : u")")) {
            return std::nullopt;
        }
    }
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return ColourFromComponents(rgb[2], rgb[1], rgb[0]);
}

// #RGB stands for #RRGGBB.
std::optional<ColourValue> ColourOfShortCode(TextView digits) {
    if (digits.size() != 3) {
        return std::nullopt;
    }
    const Text doubled{digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    return ColourOfCode(doubled);
}

}  // namespace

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
    }
    return {};
}

std::optional<ColourValue> ColourOfNotation(TextView text) {
    if (text.size() > kLongestNotation) {
        return std::nullopt;
    }
    text = Trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == u'#') {
        const TextView digits = text.substr(1);
        return digits.size() == 3 ? ColourOfShortCode(digits) : ColourOfCode(digits);
    }
    if (text.size() == 6) {
        return ColourOfCode(text);
    }
    return ColourOfCss(text);
}

}  // namespace quorvel::colour
