#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>

namespace quorvel::pick::wlr {

// How the compositor laid out the pixels it copied into shared memory.
struct ShmLayout {
    std::uint32_t format = 0;  // a wl_shm format code
    int width = 0;
    int height = 0;
    int stride = 0;          // bytes from one row to the next
    bool yInverted = false;  // the first row in memory is the bottom one
};

// Whether pixels in `format` can be read: the 8-bit formats with and without alpha in either
// channel order, the packed 24-bit ones, and the 10-bit ones.
bool IsReadableShmFormat(std::uint32_t format);

// The pixels as an opaque image of their own (Format_RGB32), top row first; nothing if the
// format cannot be read or `pixels` is shorter than the layout says. An alpha channel is
// ignored: a captured screen is opaque.
std::optional<QImage> ImageFromShm(std::span<const std::uint8_t> pixels, const ShmLayout& layout);

}  // namespace quorvel::pick::wlr
