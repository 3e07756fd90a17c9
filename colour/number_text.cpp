#include "colour/number_text.h"

#include <array>
#include <charconv>

namespace quorvel::colour {

namespace {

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
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return Text(buffer.data(), end);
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
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const std::int32_t digit = c - u'0';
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
    return HexDigits(static_cast<std::uint16_t>(value), 1);
}

Text HexText32(std::int32_t value) {
    return HexDigits(static_cast<std::uint32_t>(value), 1);
}

Text CodeText(WebValue value) {
    return HexDigits(static_cast<std::uint32_t>(value), 6);
}

}  // namespace quorvel::colour
