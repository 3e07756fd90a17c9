#include "colour/colour_value.h"

#include "colour/checked.h"

namespace quorvel::colour {

namespace {

// high × 65536 + middle × 256 + low, in that order, stopping at the first overflow.
std::optional<std::int32_t> JoinBytes(std::int32_t high, std::int32_t middle, std::int32_t low) {
    const auto highPart = CheckedMul(high, std::int32_t{65536});
    const auto middlePart = CheckedMul(middle, std::int32_t{256});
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
    return JoinBytes(blue, green, red);
}

std::optional<WebValue> WebValueFromComponents(std::int32_t red, std::int32_t green,
                                               std::int32_t blue) {
    return JoinBytes(red, green, blue);
}

}  // namespace quorvel::colour
