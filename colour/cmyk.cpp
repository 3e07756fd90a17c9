#include "colour/cmyk.h"

#include <algorithm>

#include "colour/rounding.h"

namespace quorvel::colour {

namespace {

constexpr std::int32_t RoundedPercentage(std::int32_t numerator, std::int32_t denominator) {
    return RoundedQuotient(100 * numerator, denominator);
}

}  // namespace

Cmyk CmykOf(const Components& rgb) {
    const std::int32_t max = std::max({rgb.red, rgb.green, rgb.blue});
    const std::int32_t black = RoundedPercentage(255 - max, 255);
    if (max == 0) {
        return {0, 0, 0, black};
    }
    // (1 - R - K) / (1 - K) is (max - R) / max, worked in integers so that halves round up.
    return {RoundedPercentage(max - rgb.red, max), RoundedPercentage(max - rgb.green, max),
            RoundedPercentage(max - rgb.blue, max), black};
}

RgbFractions RgbOfCmyk(double cyan, double magenta, double yellow, double black) {
    return {(1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black)};
}

}  // namespace quorvel::colour
