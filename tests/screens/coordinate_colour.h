// A colour for every device pixel of a screen up to 4096 × 4096 that tells where the pixel is:
// red is the low byte of x, green the low byte of y, blue the high four bits of x and of y.
// A root window painted so (root_pattern's `coordinates`) lets a test read off any capture or
// pick exactly which device pixel it took.
#pragma once

#include <cstdint>

namespace quorvel::screens {

struct DevicePixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const DevicePixel&, const DevicePixel&) = default;
};

constexpr int kLargestCoordinate = 4095;

// 0xRRGGBB for the pixel at x, y (each 0…4095).
constexpr std::uint32_t CoordinateColour(int x, int y) {
    return std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 |
           std::uint32_t(x >> 8 & 0xF) << 4 | std::uint32_t(y >> 8 & 0xF);
}

constexpr DevicePixel PixelOfCoordinateColour(std::uint32_t rgb) {
    return {int(rgb >> 16 & 0xFF) | int(rgb >> 4 & 0xF) << 8, int(rgb >> 8 & 0xFF) | int(rgb & 0xF)
                                                                                         << 8};
}

}  // namespace quorvel::screens
