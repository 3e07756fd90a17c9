#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "pick/pick_painter.h"

namespace quorvel::pick {

// One screen as a pick sees it.
struct PickScreen {
    QRect layout;     // where it lies among the others, in units the way's screens share
    QSize device;     // its size in device pixels
    qreal scale = 1;  // device pixels per logical pixel, for the magnifier's own size

    // Device pixels per unit of `layout` (on X11 the layout is in device pixels already).
    qreal DevicePerLayout() const { return qreal(device.width()) / layout.width(); }
};

enum class PickButton { Left, Right };

// What a pick does, whatever screens it runs on: the pick point and the screen it is on, the
// zoom, the keys, crossing onto the next screen past an edge, where the magnifier is drawn,
// and the end. A way of picking captures and covers the screens, turns its platform's events
// into the inputs below and draws what the session asks; all in device pixels of each screen.
// Once the pick has ended, by taking a pixel, by cancelling or by Close(), inputs do nothing.
class PickSession {
public:
    struct Events {
        // `area` of `screen` is to be drawn again: the frozen pixels, with the magnifier over
        // them where Magnifier() lies within it. Called once for each screen that changed.
        std::function<void(std::size_t screen, const QRegion& area)> redraw;
        // The pick ended by taking the device pixel `pixel` of `screen`.
        std::function<void(std::size_t screen, QPoint pixel)> taken;
        std::function<void()> cancelled;
    };

    // The pick point starts in the middle of the first screen; `screens` holds at least one.
    PickSession(std::vector<PickScreen> screens, Events events);

    // Draws the magnifier where the pick point is, unless it is drawn there already.
    void Show();
    // The pointer is over the device pixel `pixel` of `screen`: the pick point follows it.
    void PointerAt(std::size_t screen, QPoint pixel);
    // The device pixel of `screen` under a point `within` it, in layout units from its top left.
    QPoint DevicePixelAt(std::size_t screen, QPointF within) const;
    // The left button takes the pixel under the pointer; the right one cancels.
    void Press(PickButton button);
    // Returns whether the key moved the pick point: the arrow keys by a device pixel, ten with
    // Shift.
    bool Key(std::uint32_t keysym, bool shift);
    // The wheel turned `steps` away from the user (negative: towards): zooms in or out.
    void Wheel(int steps);
    // Ends the pick without a word, for a reason of the way's own.
    void Close() { ended_ = true; }

    bool Ended() const { return ended_; }
    const std::vector<PickScreen>& Screens() const { return screens_; }
    std::size_t PickScreenIndex() const { return pickScreen_; }
    QPoint PickPoint() const { return pickPoint_; }
    int Zoom() const { return zoom_; }
    // The magnifier as it is to be drawn on the pick point's screen.
    MagnifierView View() const;
    const std::optional<ShownMagnifier>& Magnifier() const { return magnifier_; }

private:
    void Move(QPoint step);
    std::optional<std::pair<std::size_t, QPoint>> Beyond(QPoint target, QPoint step) const;
    void ZoomBy(int steps);
    void ShowMagnifier();
    void Take();
    void Cancel();

    std::vector<PickScreen> screens_;
    Events events_;
    std::size_t pickScreen_ = 0;
    QPoint pickPoint_;
    std::optional<std::pair<std::size_t, QPoint>> pointer_;  // the pixel under the pointer
    int zoom_ = kDefaultZoom;
    std::optional<ShownMagnifier> magnifier_;  // where it is drawn, if anywhere
    bool ended_ = false;
};

}  // namespace quorvel::pick
