#pragma once

#include <cstdint>
#include <optional>

namespace quorvel::colour {

// A colour in the platform's native order: red in bits 0-7, green in 8-15, blue in 16-23.
using ColourValue = std::int32_t;
// The same components with red in the high byte; formed only to be shown as a code.
using WebValue = std::int32_t;

inline constexpr ColourValue kWhite = 0xFFFFFF;

constexpr bool IsColourValue(std::int32_t value) {
    return value >= 0 && value <= kWhite;
}

// Splitting a colour value. Division truncates toward zero and the remainder takes the
// dividend's sign, as the panel's integer arithmetic always has.
constexpr std::int32_t BlueOf(ColourValue value) {
    return value / 65536;
}
std::optional<std::int32_t> GreenRedRemainder(ColourValue value, std::int32_t blue);
constexpr std::int32_t GreenOf(std::int32_t remainder) {
    return remainder / 256;
}
constexpr std::int32_t RedOf(std::int32_t remainder) {
    return remainder % 256;
}

// A colour's three components, split as above; nothing for a value that is not a colour.
struct Components {
    std::int32_t red, green, blue;
};
std::optional<Components> ComponentsOf(ColourValue value);

// Joining components, each product and sum checked in signed 32-bit arithmetic.
std::optional<ColourValue> ColourFromComponents(std::int32_t blue, std::int32_t green,
                                                std::int32_t red);
std::optional<WebValue> WebValueFromComponents(std::int32_t red, std::int32_t green,
                                               std::int32_t blue);

// A colour given as three fractions from 0 to 1 (as the desktop's screen picker reports one),
// each rounded to the nearest of 0-255, halves up: 0.5 is 128. Nothing when a component is
// outside 0-1 or not a number.
std::optional<ColourValue> ColourFromFractions(double red, double green, double blue);

}  // namespace quorvel::colour
