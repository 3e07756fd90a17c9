#pragma once

#include <xcb/xcb.h>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWindow>
#include <optional>

class QScreen;

namespace quorvel::pick::x11 {

// The X server the program is connected to through Qt, and its root window: all here is in
// the root window's pixels, which are the screens' device pixels.
struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::uint8_t depth = 0;

    // The program's display, or nothing when it is not on X11.
    static std::optional<Display> OfApplication();

    // Where `screen` lies on the root window.
    QRect DeviceGeometry(const QScreen& screen) const;
    // Where the pointer is.
    std::optional<QPoint> Pointer() const;
    void MovePointer(QPoint position) const;
};

// What one screen showed when it was captured, kept by the X server: showing it again and
// reading it back costs the program no memory of its own.
class FrozenScreen {
public:
    // Copies `area` of the root window, or gives nothing if the server cannot (or its pixels
    // are of a kind this program does not read).
    static std::optional<FrozenScreen> Capture(const Display& display, const QRect& area);
    FrozenScreen(FrozenScreen&& other) noexcept;
    FrozenScreen& operator=(FrozenScreen&&) = delete;
    ~FrozenScreen();

    QSize size() const { return size_; }

    // Makes the capture the background of `window`, a window exactly over the screen: the
    // server then shows the frozen pixels wherever nothing else is drawn.
    void BecomeBackgroundOf(xcb_window_t window) const;
    // The captured pixels of `rect` (within size()); a null image if they cannot be read.
    QImage Read(const QRect& rect) const;
    // Shows the frozen pixels again in `window`'s `rect`, over whatever was drawn there.
    void Restore(xcb_window_t window, const QRect& rect) const;
    // Draws `image` (Format_RGB32) into `window` at `position`.
    void Draw(xcb_window_t window, const QImage& image, QPoint position) const;

private:
    FrozenScreen(const Display& display, xcb_pixmap_t pixmap, QSize size);

    Display display_;
    xcb_pixmap_t pixmap_;
    xcb_gcontext_t gc_;
    QSize size_;
};

}  // namespace quorvel::pick::x11
