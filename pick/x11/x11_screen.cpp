/*
 * Reaches the X server over Qt's own connection to place screens on the root window, find and move
 * the pointer, and capture the root into server-side pixmaps. Display comes from the first screen
 * of the connection's setup, and DeviceGeometry prefers RandR's active monitors, falling back to
 * Qt's geometry. FrozenScreen::Capture checks that the area lies on the root and that pixels are
 * 32-bit words in the host's byte order, then creates a pixmap and a GC and copies into it. After
 * that, Read fetches pixels as Format_RGB32, BecomeBackgroundOf and Restore show the pixmap in a
 * window, and Draw puts images over it. Each FrozenScreen frees its pixmap and GC when destroyed,
 * unless it was moved from.
 */
#include "pick/x11/x11_screen.h"

#include <xcb/randr.h>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "x11/xcb_reply.h"

namespace quorvel::pick::x11 {

namespace {

using quorvel::x11::Owned;

// Nullptr when no screen of the setup has this root.
const xcb_screen_t* ScreenOfRoot(xcb_connection_t* connection, xcb_window_t root) {
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0;
         xcb_screen_next(&it)) {
        if (it.data->root == root) {
            return it.data;
        }
    }
    return nullptr;
}

// Searches every allowed depth, since a visual is listed under its depth.
const xcb_visualtype_t* VisualOf(const xcb_screen_t& screen, xcb_visualid_t id) {
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == id) {
                return visuals.data;
            }
        }
    }
    return nullptr;
}

// The program reads pixels of four bytes each, blue first, 8 bits a component: what every X
// server of today's desktops uses, and exactly QImage::Format_RGB32 on this machine.
bool PixelsAreRgb32(xcb_connection_t* connection, const xcb_screen_t& screen) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // A server byte order unlike the host's would swap the bytes of each 32-bit word Qt reads.
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) {
        return false;
    }
    bool fourBytes = false;
    // The pixmap format of the root depth decides the pixel size; with no such format, fourBytes
    // stays false.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == screen.root_depth) {
            fourBytes = formats.data->bits_per_pixel == 32;
        }
    }
    const xcb_visualtype_t* visual = VisualOf(screen, screen.root_visual);
    // With these masks a server pixel such as 0x00FF8000 reads as the same QRgb, red FF, green 80,
    // blue 00.
    return fourBytes && visual != nullptr && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

QString AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
    const auto reply =
        Owned(xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    // A failed reply yields an empty name.
    if (!reply) {
        return {};
    }
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                               xcb_get_atom_name_name_length(reply.get()));
}

// The monitor that Qt calls `name`, as the server's RandR extension places it.
std::optional<QRect> MonitorNamed(xcb_connection_t* connection, xcb_window_t root,
                                  const QString& name) {
    // Without RandR there is no monitor list, and DeviceGeometry falls back to Qt's geometry.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (randr == nullptr || !randr->present) {
        return std::nullopt;
    }
    // The final 1 asks for active monitors only.
    const auto monitors = Owned(xcb_randr_get_monitors_reply(
        connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
    if (!monitors) {
        return std::nullopt;
    }
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        // Each monitor's name is an atom, so every monitor costs one more round trip.
        if (AtomName(connection, it.data->name) == name) {
            return QRect(it.data->x, it.data->y, it.data->width, it.data->height);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Display> Display::OfApplication() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    // Takes the setup's first screen for the root and its depth.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return Display{connection, screen->root, screen->root_depth};
}

QRect Display::DeviceGeometry(const QScreen& screen) const {
    if (const auto monitor = MonitorNamed(connection, root, screen.name())) {
        return *monitor;
    }
    // Qt scales a screen about its top left corner, which stays where the server has it.
    return {screen.geometry().topLeft(),
            (QSizeF(screen.size()) * screen.devicePixelRatio()).toSize()};
}

std::optional<QPoint> Display::Pointer() const {
    const auto reply =
        Owned(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    // same_screen is false when the pointer is on another screen's root.
    if (!reply || !reply->same_screen) {
        return std::nullopt;
    }
    return QPoint(reply->root_x, reply->root_y);
}

void Display::MovePointer(QPoint position) const {
    // With no source window the pointer goes to an absolute root position, and the flush sends it
    // now.
    xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0,
                     static_cast<std::int16_t>(position.x()),
                     static_cast<std::int16_t>(position.y()));
    xcb_flush(connection);
}

std::optional<FrozenScreen> FrozenScreen::Capture(const Display& display, const QRect& area) {
    xcb_connection_t* connection = display.connection;
    // When screen is null the root rect is empty, so contains fails and *screen is never
    // dereferenced.
    const xcb_screen_t* screen = ScreenOfRoot(connection, display.root);
    // The server copies what lies off the root as nothing at all, leaving the pixmap's
    // pixels undefined: such an area is no capture.
    const QRect root(0, 0, screen != nullptr ? screen->width_in_pixels : 0,
                     screen != nullptr ? screen->height_in_pixels : 0);
    if (area.isEmpty() || !root.contains(area) || !PixelsAreRgb32(connection, *screen)) {
        return std::nullopt;
    }
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const auto width = static_cast<std::uint16_t>(area.width());
    const auto height = static_cast<std::uint16_t>(area.height());
    // A checked request returns an error when the server cannot make the pixmap; the id then names
    // nothing to free.
    if (Owned(xcb_request_check(
            connection, xcb_create_pixmap_checked(connection, display.depth, pixmap, display.root,
                                                  width, height)))) {
        return std::nullopt;
    }
    // Built before the copy because the copy needs its GC; on a failed copy its destructor frees
    // pixmap and GC.
    FrozenScreen frozen(display, pixmap, area.size());
    // The root window's pixels with every window on it, as the screen shows them.
    const auto copied = xcb_copy_area_checked(
        connection, display.root, pixmap, frozen.gc_, static_cast<std::int16_t>(area.x()),
        static_cast<std::int16_t>(area.y()), 0, 0, width, height);
    if (Owned(xcb_request_check(connection, copied))) {
        return std::nullopt;
    }
    return frozen;
}

FrozenScreen::FrozenScreen(const Display& display, xcb_pixmap_t pixmap, QSize size)
    : display_(display), pixmap_(pixmap), gc_(xcb_generate_id(display.connection)), size_(size) {
    // Inferiors are included so the windows on the root are copied too; graphics exposures are off
    // so copies send no expose events.
    const std::uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
    xcb_create_gc(display_.connection, gc_, pixmap_,
                  XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
}

FrozenScreen::FrozenScreen(FrozenScreen&& other) noexcept
    : display_(other.display_), pixmap_(other.pixmap_), gc_(other.gc_), size_(other.size_) {
    // A zero pixmap makes the moved-from destructor skip freeing.
    other.pixmap_ = 0;
    other.gc_ = 0;
}

FrozenScreen::~FrozenScreen() {
    if (pixmap_ == 0) {
        return;
    }
    xcb_free_gc(display_.connection, gc_);
    xcb_free_pixmap(display_.connection, pixmap_);
    xcb_flush(display_.connection);
}

void FrozenScreen::BecomeBackgroundOf(xcb_window_t window) const {
    // A zero width and height clear the whole window, repainting it from the new background.
    xcb_change_window_attributes(display_.connection, window, XCB_CW_BACK_PIXMAP, &pixmap_);
    xcb_clear_area(display_.connection, 0, window, 0, 0, 0, 0);
    xcb_flush(display_.connection);
}

QImage FrozenScreen::Read(const QRect& rect) const {
    // For example, rect (-3,-3) 7x7 on a 100x100 capture reads (0,0) 4x4, so the image can be
    // smaller than asked.
    const QRect inside = rect & QRect(QPoint(), size_);
    if (inside.isEmpty()) {
        return {};
    }
    const auto reply = Owned(xcb_get_image_reply(
        display_.connection,
        xcb_get_image(display_.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_,
                      static_cast<std::int16_t>(inside.x()), static_cast<std::int16_t>(inside.y()),
                      static_cast<std::uint16_t>(inside.width()),
                      static_cast<std::uint16_t>(inside.height()), ~0U),
        nullptr));
    const qsizetype bytesPerLine = qsizetype{inside.width()} * 4;
    // Less data than width times 4 times height means the format differs, so the null image is
    // returned.
    if (!reply || xcb_get_image_data_length(reply.get()) < bytesPerLine * inside.height()) {
        return {};
    }
    // The copy is needed because the reply's buffer is freed when reply leaves scope.
    return QImage(xcb_get_image_data(reply.get()), inside.width(), inside.height(), bytesPerLine,
                  QImage::Format_RGB32)
        .copy();
}

void FrozenScreen::Restore(xcb_window_t window, const QRect& rect) const {
    // Clearing without exposures repaints the rect from the background pixmap, undoing what Draw
    // put there.
    xcb_clear_area(display_.connection, 0, window, static_cast<std::int16_t>(rect.x()),
                   static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
                   static_cast<std::uint16_t>(rect.height()));
}

void FrozenScreen::Draw(xcb_window_t window, const QImage& image, QPoint position) const {
    // In bands that each fit in one request.
    const std::uint32_t maximumBytes = xcb_get_maximum_request_length(display_.connection) * 4;
    const auto bytesPerLine = static_cast<std::uint32_t>(image.bytesPerLine());
    // E.g. 65535 units give 262140 bytes, so a 1000-pixel-wide image (4000 bytes a line) goes 65
    // rows at a time; at least one row even when a line alone is too long.
    const int rowsAtOnce = std::max<int>(1, static_cast<int>((maximumBytes - 64) / bytesPerLine));
    for (int row = 0; row < image.height(); row += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, image.height() - row);
        xcb_put_image(display_.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_,
                      static_cast<std::uint16_t>(image.width()), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(position.x()),
                      static_cast<std::int16_t>(position.y() + row), 0, display_.depth,
                      bytesPerLine * static_cast<std::uint32_t>(rows), image.constScanLine(row));
    }
    // One flush sends all the bands together.
    xcb_flush(display_.connection);
}

}  // namespace quorvel::pick::x11
