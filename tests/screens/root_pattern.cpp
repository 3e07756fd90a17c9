// Paints known patterns on an X server's root window, in device pixels, as its background (so
// they stay when windows above them close, and black elsewhere), for the tests to capture or
// pick. Each argument is a rectangle of the root and what fills it:
//   X,Y,WxH=#rrggbb           one colour
//   X,Y,WxH=#rrggbb/#rrggbb   columns one device pixel wide, the first colour where x is even
//   X,Y,WxH=coordinates       each pixel's own position (coordinate_colour.h)
// Exits 0 once painted, 1 when the server cannot show it (not 24-bit TrueColor), 2 on a bad
// argument or without an X server.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coordinate_colour.h"

namespace {

using quorvel::screens::CoordinateColour;

struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    bool coordinates = false;
    std::uint32_t even = 0, odd = 0;  // the colours of even and odd columns otherwise

    std::uint32_t ColourAt(int atX, int atY) const {
        return coordinates ? CoordinateColour(atX, atY) : atX % 2 == 0 ? even : odd;
    }
};

std::optional<std::uint32_t> ParseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::uint32_t(std::stoul(std::string(text.substr(1)), nullptr, 16));
}

std::optional<Region> ParseRegion(const char* text) {
    Region region;
    int consumed = 0;
    if (std::sscanf(text, "%5d,%5d,%5dx%5d=%n", &region.x, &region.y, &region.width, &region.height,
                    &consumed) != 4 ||
        consumed == 0 || std::min({region.x, region.y, region.width, region.height}) < 0) {
        return std::nullopt;
    }
    const std::string_view pattern(text + consumed);
    region.coordinates = pattern == "coordinates";
    if (region.coordinates) {
        return region;
    }
    const std::size_t slash = pattern.find('/');
    const std::optional<std::uint32_t> even = ParseColour(pattern.substr(0, slash));
    const std::optional<std::uint32_t> odd =
        slash == std::string_view::npos ? even : ParseColour(pattern.substr(slash + 1));
    if (!even || !odd) {
        return std::nullopt;
    }
    region.even = *even;
    region.odd = *odd;
    return region;
}

int Usage() {
    std::fputs(
        "usage: root_pattern X,Y,WxH=PATTERN...\n"
        "  PATTERN: #rrggbb, #rrggbb/#rrggbb (one-pixel columns), or coordinates\n",
        stderr);
    return 2;
}

// The root's format must be 0x00RRGGBB in 32 bits, in the client's byte order, to be written
// as it is computed.
bool RootTakesPlainPixels(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    const bool clientIsLittleEndian = std::uint16_t{1} == *"\1";
    if (screen->root_depth != 24 ||
        (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != clientIsLittleEndian) {
        return false;
    }
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        thirtyTwoBits |= formats.data->depth == 24 && formats.data->bits_per_pixel == 32;
    }
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen->root_visual) {
                return thirtyTwoBits && visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       visuals.data->red_mask == 0xFF0000 && visuals.data->green_mask == 0xFF00 &&
                       visuals.data->blue_mask == 0xFF;
            }
        }
    }
    return false;
}

// In bands of rows, each within the server's largest request.
void PutRegion(xcb_connection_t* connection, xcb_pixmap_t pixmap, xcb_gcontext_t gc,
               const Region& region, int rootWidth, int rootHeight) {
    const int left = std::max(region.x, 0);
    const int top = std::max(region.y, 0);
    const int right = std::min(region.x + region.width, rootWidth);
    const int bottom = std::min(region.y + region.height, rootHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    const int width = right - left;
    const std::size_t requestBytes = std::size_t(xcb_get_maximum_request_length(connection)) * 4;
    const int rowsPerBand = std::max<int>(1, int((requestBytes - 64) / (std::size_t(width) * 4)));
    std::vector<std::uint32_t> band;
    for (int y = top; y < bottom; y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, bottom - y);
        band.resize(std::size_t(width) * rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < width; ++column) {
                band[std::size_t(row) * width + column] = region.ColourAt(left + column, y + row);
            }
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, rows, left, y, 0,
                      24, band.size() * 4, reinterpret_cast<const std::uint8_t*>(band.data()));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<Region> regions;
    for (int i = 1; i < argc; ++i) {
        std::optional<Region> region = ParseRegion(argv[i]);
        if (!region) {
            return Usage();
        }
        regions.push_back(std::move(*region));
    }
    if (regions.empty()) {
        return Usage();
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("root_pattern: no X server\n", stderr);
        return 2;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_screen_t* screen = screens.data;
    if (!RootTakesPlainPixels(setup, screen)) {
        std::fputs("root_pattern: the root window is not 24-bit TrueColor\n", stderr);
        xcb_disconnect(connection);
        return 1;
    }
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    for (const Region& region : regions) {
        if (region.coordinates && std::max(region.x + region.width, region.y + region.height) >
                                      quorvel::screens::kLargestCoordinate + 1) {
            std::fputs("root_pattern: coordinates reach 4096 at most\n", stderr);
            xcb_disconnect(connection);
            return 2;
        }
    }

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 24, pixmap, screen->root, width, height);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t black = 0;
    xcb_create_gc(connection, gc, pixmap, XCB_GC_FOREGROUND, &black);
    const xcb_rectangle_t whole{0, 0, std::uint16_t(width), std::uint16_t(height)};
    xcb_poly_fill_rectangle(connection, pixmap, gc, 1, &whole);
    for (const Region& region : regions) {
        PutRegion(connection, pixmap, gc, region, width, height);
    }
    // The root keeps the pixmap as its background once it is set; this client's ids can go.
    xcb_change_window_attributes(connection, screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(connection, 0, screen->root, 0, 0, 0, 0);
    xcb_free_gc(connection, gc);
    xcb_free_pixmap(connection, pixmap);
    // A round trip, after which any error the requests met has arrived.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    bool painted = !xcb_connection_has_error(connection);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        painted &= event->response_type != 0;
        std::free(event);
    }
    xcb_disconnect(connection);
    return painted ? 0 : 1;
}
