/*
 * Reads six-character hexadecimal colour codes, in ASCII or full-width characters, into colour
 * values. Each character is folded to ASCII and read as a digit, and pairs of digits become
 * channels of 0-255. ColourOfCode checks the whole code before it reads the three pairs.
 */
#include "colour/hex_code.h"

#include <algorithm>

#include "colour/checked.h"

namespace quorvel::colour {

namespace {

// The offset from a full-width form to its ASCII counterpart ("０" U+FF10 to "0" U+0030).
constexpr char16_t kFullWidthOffset = u'０' - u'0';

constexpr char16_t FoldToAscii(char16_t c) {
    // Only full-width 0-9, A-F and a-f are shifted. A full-width G, or any other character, stays
    // as it is and then has no value.
    if ((c >= u'０' && c <= u'９') || (c >= u'Ａ' && c <= u'Ｆ') || (c >= u'ａ' && c <= u'ｆ')) {
        return static_cast<char16_t>(c - kFullWidthOffset);
    }
    return c;
}

}  // namespace

std::optional<std::int16_t> HexDigitValue(TextView text) {
    if (text.size() != 1) {
        return std::nullopt;
    }
    const char16_t c = FoldToAscii(text.front());
    if (c >= u'0' && c <= u'9') {
        return static_cast<std::int16_t>(c - u'0');
    }
    if (c >= u'a' && c <= u'f') {
        return static_cast<std::int16_t>(c - u'a' + 10);
    }
    if (c >= u'A' && c <= u'F') {
        return static_cast<std::int16_t>(c - u'A' + 10);
    }
    return std::nullopt;
}

std::optional<std::int32_t> HexPairValue(TextView text) {
    if (text.size() > 2) {
        return std::nullopt;
    }
    // A missing or unreadable digit counts as 0, so "7f" gives 7 × 16 + 15 = 127, "a" gives 160
    // and "" gives 0.
    const auto high = CheckedMul(HexDigitValue(text.substr(0, 1)).value_or(0), std::int16_t{16});
    const std::int16_t low =
        HexDigitValue(text.substr(std::min<std::size_t>(1, text.size()), 1)).value_or(0);
    if (!high) {
        return std::nullopt;
    }
    return std::int32_t{*high} + std::int32_t{low};
}

bool IsColourCode(TextView text) {
    return text.size() == 6 && std::ranges::all_of(text, [](char16_t c) {
               return HexDigitValue(TextView(&c, 1)).has_value();
           });
}

std::optional<ColourValue> ColourOfCode(TextView text) {
    if (!IsColourCode(text)) {
        return std::nullopt;
    }
    const auto red = HexPairValue(text.substr(0, 2));
    const auto green = HexPairValue(text.substr(2, 2));
    const auto blue = HexPairValue(text.substr(4, 2));
    if (!red || !green || !blue) {
        return std::nullopt;
    }
    // For example, "ＦＦ８０００" reads as red 255, green 128 and blue 0.
    return ColourFromComponents(*blue, *green, *red);
}

}  // namespace quorvel::colour
