/*
 * Converts between numbers and the UTF-16 texts the fields show. It has decimal and hexadecimal
 * writers, a fixed-point writer that rounds through ScaledToDecimals before laying out digits, and
 * strict integer readers, where ReadInt16 narrows what ReadInt32 reads. Each writer builds its
 * digits in a fixed stack buffer and copies only the used length into the result.
 */
#include "colour/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace quorvel::colour {

namespace {

// Digits come out least significant first and are padded with zeros up to minimumWidth, never past
// the type's digit count. They are then copied back reversed: 0x4A90D9 at width 6 fills
// 9,D,0,9,A,4 and returns 4A90D9, and 0x1F at width 6 returns 00001F.
template <typename Unsigned>
Text HexDigits(Unsigned value, int minimumWidth) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::array<char16_t, 2 * sizeof(Unsigned)> reversed{};
    int count = 0;
    do {
        reversed[count++] = kDigits[value % 16];
        value /= 16;
    } while (value != 0);
    while (count < minimumWidth && count < static_cast<int>(reversed.size())) {
        reversed[count++] = u'0';
    }
    return Text(reversed.rend() - count, reversed.rend());
}

}  // namespace

Text DecimalText(std::int32_t value) {
    // Sixteen characters hold the longest int32, -2147483648, which takes eleven.
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return Text(buffer.data(), end);
}

Text FixedDecimalText(double value, int decimals) {
    Text text;
    AppendFixedDecimal(text, value, decimals);
    return text;
}

std::optional<std::int64_t> ScaledToDecimals(double value, int decimals) {
    constexpr std::array<double, 7> kScales{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    if (decimals < 0 || decimals >= static_cast<int>(kScales.size())) {
        return std::nullopt;
    }
    const double scaled = std::round(value * kScales[static_cast<std::size_t>(decimals)]);
    // The test is written negated so that a NaN, which fails every comparison, is refused along
    // with infinities and values past 2^53.
    if (!(std::abs(scaled) < kExactIntegers)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(scaled);
}

void AppendFixedDecimal(Text& text, double value, int decimals) {
    const auto scaled = ScaledToDecimals(value, decimals);
    if (!scaled) {
        return;  // beyond any colour's components
    }
    // The digits of |scaled|, with zeros in front to make at least one whole digit, and the
    // point put in `decimals` from the right.
    std::array<char, 32> digits{};
    const std::size_t width = static_cast<std::size_t>(decimals);
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::abs(*scaled));
    const auto printed = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
    std::size_t count = static_cast<std::size_t>(printed.ptr - digits.data());
    std::array<char16_t, 40> written{};
    std::size_t length = 0;
    // The sign is tested on the integer, so a value that rounds to -0.0 (-0.001 with two decimals)
    // is 0 here and gets no minus sign.
    if (*scaled < 0) {
        written[length++] = u'-';
    }
    // For example, 0.5 with two decimals gives scaled 50, count 2 and padded 3, so one leading
    // zero goes in. The point goes before the second character, giving 0.50, and trimming leaves
    // 0.5. With no decimals the width is 0, so no point is placed and no zero is trimmed, and 10
    // stays 10.
    const std::size_t padded = std::max(count, width + 1);
    for (std::size_t i = 0; i < padded; ++i) {
        if (i + width == padded && width > 0) {
            written[length++] = u'.';
        }
        const std::size_t zeros = padded - count;
        written[length++] = i < zeros ? u'0' : static_cast<char16_t>(digits[i - zeros]);
    }
    // Trailing zeros after the point go first, then a bare point: 0.00 becomes 0. and then 0.
    // Trimming stops at the point, because the padding always leaves a whole digit before it.
    while (width > 0 && written[length - 1] == u'0') {
        --length;
    }
    if (written[length - 1] == u'.') {
        --length;
    }
    text.append(written.data(), length);
}

std::optional<std::int32_t> ReadInt32(TextView text) {
    const bool negative = !text.empty() && text.front() == u'-';
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated toward the sign so that the most negative value reads back too.
    std::int32_t value = 0;
    // Any non-digit, a plus sign or a space included, refuses the whole text. An empty text and a
    // lone "-" were refused above, and "-0" reads as 0.
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const std::int32_t digit = c - u'0';
        // The overflow builtins refuse a digit that would leave the int32 range, so 2147483648
        // without a minus is refused while -2147483648 fits.
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, negative ? -digit : digit, &value)) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<std::int16_t> ReadInt16(TextView text) {
    const auto value = ReadInt32(text);
    if (!value || *value < INT16_MIN || *value > INT16_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

Text HexText16(std::int16_t value) {
    // The value is cast to unsigned first so that a negative writes its two's complement: -1 gives
    // FFFF. Width 1 writes zero as 0.
    return HexDigits(static_cast<std::uint16_t>(value), 1);
}

Text HexText32(std::int32_t value) {
    return HexDigits(static_cast<std::uint32_t>(value), 1);
}

Text CodeText(WebValue value) {
    // Width 6 keeps the leading zeros: a value of 0xFF writes as 0000FF.
    return HexDigits(static_cast<std::uint32_t>(value), 6);
}

}  // namespace quorvel::colour
