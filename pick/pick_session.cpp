#include "pick/pick_session.h"

#include <algorithm>
#include <cmath>

#include "pick/pick_keys.h"

namespace quorvel::pick {

namespace {

constexpr int kShiftStep = 10;

QPoint Clamped(QPoint point, const QSize& size) {
    return {std::clamp(point.x(), 0, size.width() - 1),
            std::clamp(point.y(), 0, size.height() - 1)};
}

QPoint Floored(QPointF point) {
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

QPoint StepOf(PickCommand command) {
    switch (command) {
        case PickCommand::Left: return {-1, 0};
        case PickCommand::Right: return {1, 0};
        case PickCommand::Up: return {0, -1};
        case PickCommand::Down: return {0, 1};
        default: return {};
    }
}

// Along one axis: where a step that went `beyond` pixels past the edge lands on a screen
// `length` pixels long, counted from the side it enters by.
int Entered(int step, int beyond, int length) {
    return step > 0 ? beyond - 1 : length - beyond;
}

}  // namespace

PickSession::PickSession(std::vector<PickScreen> screens, Events events)
    : screens_(std::move(screens)),
      events_(std::move(events)),
      pickPoint_(QRect(QPoint(), screens_.front().device).center()) {}

void PickSession::Show() {
    if (!ended_) {
        ShowMagnifier();
    }
}

void PickSession::PointerAt(std::size_t screen, QPoint pixel) {
    if (ended_ || screen >= screens_.size()) {
        return;
    }
    pointer_.emplace(screen, Clamped(pixel, screens_[screen].device));
    std::tie(pickScreen_, pickPoint_) = *pointer_;
    ShowMagnifier();
}

QPoint PickSession::DevicePixelAt(std::size_t screen, QPointF within) const {
    return Floored(within * screens_[screen].DevicePerLayout());
}

void PickSession::Press(PickButton button) {
    if (ended_) {
        return;
    }
    if (button == PickButton::Left) {
        // The pixel under the pointer, even after the arrow keys took the pick point away.
        if (pointer_) {
            std::tie(pickScreen_, pickPoint_) = *pointer_;
        }
        Take();
    } else {
        Cancel();
    }
}

bool PickSession::Key(std::uint32_t keysym, bool shift) {
    const auto command = CommandOfKey(keysym);
    if (ended_ || !command) {
        return false;
    }
    switch (*command) {
        case PickCommand::Take: Take(); return false;
        case PickCommand::Cancel: Cancel(); return false;
        case PickCommand::ZoomIn: ZoomBy(1); return false;
        case PickCommand::ZoomOut: ZoomBy(-1); return false;
        default: break;
    }
    Move(StepOf(*command) * (shift ? kShiftStep : 1));
    return true;
}

void PickSession::Wheel(int steps) {
    if (!ended_ && steps != 0) {
        ZoomBy(steps);
    }
}

MagnifierView PickSession::View() const {
    const PickScreen& screen = screens_[pickScreen_];
    return {screen.device, screen.scale, pickPoint_, zoom_};
}

// By whole device pixels, onto the screen beyond the edge where there is one; within a screen
// the pick point stops at its edge.
void PickSession::Move(QPoint step) {
    const QSize size = screens_[pickScreen_].device;
    const QPoint target = pickPoint_ + step;
    if (!QRect(QPoint(), size).contains(target)) {
        if (const auto onto = Beyond(target, step)) {
            std::tie(pickScreen_, pickPoint_) = *onto;
            ShowMagnifier();
            return;
        }
    }
    pickPoint_ = Clamped(target, size);
    ShowMagnifier();
}

// The screen whose layout holds the middle of `target`, a pixel off the pick point's screen,
// and the pixel there: across the edge at the same place in the layout; along the step, the
// rest of the step in that screen's own device pixels, whatever the two scales.
std::optional<std::pair<std::size_t, QPoint>> PickSession::Beyond(QPoint target,
                                                                  QPoint step) const {
    const PickScreen& from = screens_[pickScreen_];
    const QPointF inLayout = QPointF(from.layout.topLeft()) +
                             (QPointF(target) + QPointF(0.5, 0.5)) / from.DevicePerLayout();
    for (std::size_t i = 0; i < screens_.size(); ++i) {
        const PickScreen& onto = screens_[i];
        if (i == pickScreen_ || !QRectF(onto.layout).contains(inLayout)) {
            continue;
        }
        QPoint pixel = DevicePixelAt(i, inLayout - QPointF(onto.layout.topLeft()));
        const QSize size = onto.device;
        if (step.x() != 0) {
            const int beyond = step.x() > 0 ? target.x() - from.device.width() + 1 : -target.x();
            pixel.setX(Entered(step.x(), beyond, size.width()));
        }
        if (step.y() != 0) {
            const int beyond = step.y() > 0 ? target.y() - from.device.height() + 1 : -target.y();
            pixel.setY(Entered(step.y(), beyond, size.height()));
        }
        return std::pair{i, Clamped(pixel, size)};
    }
    return std::nullopt;
}

void PickSession::ZoomBy(int steps) {
    zoom_ = SteppedZoom(zoom_, steps);
    ShowMagnifier();
}

// Only the magnifier's old place and its new one are drawn again, each screen once.
void PickSession::ShowMagnifier() {
    const MagnifierView view = View();
    if (magnifier_ && magnifier_->screen == pickScreen_ && magnifier_->view == view) {
        return;  // a motion within the same pixel, a zoom at its end
    }
    const ShownMagnifier now{pickScreen_, view, MagnifierRect(view)};
    const std::optional<ShownMagnifier> before = std::exchange(magnifier_, now);
    QRegion area(now.place);
    if (before && before->screen == now.screen) {
        area += before->place;
    } else if (before) {
        events_.redraw(before->screen, before->place);
    }
    events_.redraw(now.screen, area);
}

// The callbacks go last, and through copies: the way may end the pick, or start another and
// so destroy this session, within them.
void PickSession::Take() {
    ended_ = true;
    const auto taken = events_.taken;
    taken(pickScreen_, pickPoint_);
}

void PickSession::Cancel() {
    ended_ = true;
    const auto cancelled = events_.cancelled;
    cancelled();
}

}  // namespace quorvel::pick
