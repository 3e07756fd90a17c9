/*
 * Turns a screen copy that the compositor wrote into shared memory into an opaque Format_RGB32
 * QImage. A table gives each readable wl_shm format its bytes per pixel and each colour channel's
 * position and width. ImageFromShm checks the layout against that table and the span's length,
 * then converts row by row. It takes rows from the bottom when the copy is inverted. On
 * little-endian machines XRGB8888 and ARGB8888 rows are copied as they are; other formats are
 * built up byte by byte into a number, and each channel's top eight bits are taken.
 */
#include "pick/wlroots/wlr_shm_image.h"

#include <wayland-client-protocol.h>

#include <bit>
#include <cstring>

namespace quorvel::pick::wlr {

namespace {

// Where one format keeps red, green and blue in a pixel read as a little-endian number, and
// how many bits each has (the top eight are kept).
struct FormatReading {
    std::uint32_t format;
    int bytesPerPixel;
    int redShift, greenShift, blueShift;
    // 8 or 10; a channel occupies bits shift to shift + bits - 1.
    int bits;
};

// XRGB2101010, for one, keeps red in bits 20 to 29, green in 10 to 19 and blue in 0 to 9.
constexpr FormatReading kReadings[] = {
    {WL_SHM_FORMAT_XRGB8888, 4, 16, 8, 0, 8},      {WL_SHM_FORMAT_ARGB8888, 4, 16, 8, 0, 8},
    {WL_SHM_FORMAT_XBGR8888, 4, 0, 8, 16, 8},      {WL_SHM_FORMAT_ABGR8888, 4, 0, 8, 16, 8},
    {WL_SHM_FORMAT_RGBX8888, 4, 24, 16, 8, 8},     {WL_SHM_FORMAT_RGBA8888, 4, 24, 16, 8, 8},
    {WL_SHM_FORMAT_BGRX8888, 4, 8, 16, 24, 8},     {WL_SHM_FORMAT_BGRA8888, 4, 8, 16, 24, 8},
    {WL_SHM_FORMAT_RGB888, 3, 16, 8, 0, 8},        {WL_SHM_FORMAT_BGR888, 3, 0, 8, 16, 8},
    {WL_SHM_FORMAT_XRGB2101010, 4, 20, 10, 0, 10}, {WL_SHM_FORMAT_ARGB2101010, 4, 20, 10, 0, 10},
    {WL_SHM_FORMAT_XBGR2101010, 4, 0, 10, 20, 10}, {WL_SHM_FORMAT_ABGR2101010, 4, 0, 10, 20, 10},
};

// Gives null for any format not in the table.
const FormatReading* ReadingOf(std::uint32_t format) {
    for (const FormatReading& reading : kReadings) {
        if (reading.format == format) {
            return &reading;
        }
    }
    return nullptr;
}

// The screens' format almost everywhere, and QImage's own on a little-endian machine: a row
// is copied whole, and only its alpha made opaque.
bool IsImageFormat(std::uint32_t format) {
    // Only there do these formats' bytes match QRgb's in memory.
    return std::endian::native == std::endian::little &&
           (format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888);
}

// For 10-bit red at shift 20 the pixel is shifted by 22, which keeps bits 22 to 29, the top eight
// of red. For 8 bits the shift is the channel's own.
int Channel(std::uint32_t pixel, int shift, int bits) {
    return static_cast<int>((pixel >> (shift + bits - 8)) & 0xff);
}

}  // namespace

bool IsReadableShmFormat(std::uint32_t format) {
    return ReadingOf(format) != nullptr;
}

std::optional<QImage> ImageFromShm(std::span<const std::uint8_t> pixels, const ShmLayout& layout) {
    const FormatReading* reading = ReadingOf(layout.format);
    // RGB888 at 1920 pixels wide needs a stride of 5760 or more, and the span needs at least
    // stride × height bytes.
    if (reading == nullptr || layout.width <= 0 || layout.height <= 0 ||
        layout.stride < layout.width * reading->bytesPerPixel ||
        pixels.size() < static_cast<std::size_t>(layout.stride) * layout.height) {
        return std::nullopt;
    }
    QImage image(layout.width, layout.height, QImage::Format_RGB32);
    // A null image means the allocation failed.
    if (image.isNull()) {
        return std::nullopt;
    }
    for (int y = 0; y < layout.height; ++y) {
        // With 1080 rows, row 0 of the image reads row 1079 of the memory.
        const int sourceRow = layout.yInverted ? layout.height - 1 - y : y;
        const std::uint8_t* source =
            pixels.data() + static_cast<std::size_t>(sourceRow) * layout.stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (IsImageFormat(layout.format)) {
            std::memcpy(target, source, static_cast<std::size_t>(layout.width) * 4);
            for (int x = 0; x < layout.width; ++x) {
                // Forces alpha to opaque, whatever ARGB's alpha or XRGB's unused byte held.
                target[x] |= 0xFF000000;
            }
            continue;
        }
        for (int x = 0; x < layout.width; ++x, source += reading->bytesPerPixel) {
            std::uint32_t pixel = 0;
            // Little-endian, whatever the machine's order.
            for (int byte = reading->bytesPerPixel - 1; byte >= 0; --byte) {
                pixel = (pixel << 8) | source[byte];
            }
            // qRgb sets alpha to 255, so this path gives opaque pixels too.
            target[x] = qRgb(Channel(pixel, reading->redShift, reading->bits),
                             Channel(pixel, reading->greenShift, reading->bits),
                             Channel(pixel, reading->blueShift, reading->bits));
        }
    }
    return image;
}

}  // namespace quorvel::pick::wlr
