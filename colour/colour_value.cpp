/*
 * Splits a colour value into its three components and joins components back into a colour or a web
 * value, checking every multiplication, addition and subtraction for signed 32-bit overflow
 * through the checked helpers. ComponentsOf takes blue by division, strips it with
 * GreenRedRemainder, then divides that remainder into green and red. Both joins go through
 * JoinBytes and differ only in which component they put in the high byte.
 */
#include "colour/colour_value.h"

#include <cmath>

#include "colour/checked.h"

namespace quorvel::colour {

namespace {

// high × 65536 + middle × 256 + low, in that order, stopping at the first overflow.
std::optional<std::int32_t> JoinBytes(std::int32_t high, std::int32_t middle, std::int32_t low) {
    const auto highPart = CheckedMul(high, std::int32_t{65536});
    const auto middlePart = CheckedMul(middle, std::int32_t{256});
    // Both products are formed before either is tested; a component such as 40000 overflows, since
    // 40000 × 65536 exceeds 2^31 − 1.
    if (!highPart || !middlePart) {
        return std::nullopt;
    }
    const auto upper = CheckedAdd(*highPart, *middlePart);
    if (!upper) {
        return std::nullopt;
    }
    return CheckedAdd(*upper, low);
}

}  // namespace

// For 0x123456 (1193046): blue 18, 18 × 65536 = 1179648, remainder 13398, which splits into green
// 52 and red 86.
std::optional<std::int32_t> GreenRedRemainder(ColourValue value, std::int32_t blue) {
    const auto bluePart = CheckedMul(blue, std::int32_t{65536});
    if (!bluePart) {
        return std::nullopt;
    }
    return CheckedSub(value, *bluePart);
}

std::optional<Components> ComponentsOf(ColourValue value) {
    if (!IsColourValue(value)) {
        return std::nullopt;
    }
    const std::int32_t blue = BlueOf(value);
    const auto remainder = GreenRedRemainder(value, blue);
    if (!remainder) {
        return std::nullopt;
    }
    return Components{RedOf(*remainder), GreenOf(*remainder), blue};
}

std::optional<ColourValue> ColourFromComponents(std::int32_t blue, std::int32_t green,
                                                std::int32_t red) {
    // Blue goes to the high byte and red to the low byte, matching the native order.
    return JoinBytes(blue, green, red);
}

std::optional<WebValue> WebValueFromComponents(std::int32_t red, std::int32_t green,
                                               std::int32_t blue) {
    // Red goes to the high byte here, so the result reads as RRGGBB.
    return JoinBytes(red, green, blue);
}

std::optional<ColourValue> ColourFromFractions(double red, double green, double blue) {
    const auto byteOf = [](double fraction) -> std::optional<std::int32_t> {
        // Written so that NaN fails the test too.
        if (!(fraction >= 0.0 && fraction <= 1.0)) {
            return std::nullopt;
        }
        // For example, 0.2 gives 51 + 0.5, which floors to 51, and 1.0 gives 255.
        return static_cast<std::int32_t>(std::floor(fraction * 255.0 + 0.5));
    };
    const auto r = byteOf(red), g = byteOf(green), b = byteOf(blue);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    // Each byte is 0-255, so the join stays within 0-0xFFFFFF.
    return ColourFromComponents(*b, *g, *r);
}

}  // namespace quorvel::colour
