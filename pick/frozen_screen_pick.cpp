#include "pick/frozen_screen_pick.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "pick/pixel_colour.h"

namespace quorvel::pick {

namespace {

constexpr int kRetryIntervalMs = 20;
constexpr int kAttempts = 50;
constexpr int kShiftStep = 10;

QPoint Clamped(QPoint point, const QSize& size) {
    return {std::clamp(point.x(), 0, size.width() - 1),
            std::clamp(point.y(), 0, size.height() - 1)};
}

QPoint StepOf(int key) {
    switch (key) {
        case Qt::Key_Left: return {-1, 0};
        case Qt::Key_Right: return {1, 0};
        case Qt::Key_Up: return {0, -1};
        case Qt::Key_Down: return {0, 1};
        default: return {};
    }
}

// Places `window` exactly over `device`, in the server's own pixels, whatever Qt's scaling
// of the screen would round it to.
void PlaceExactly(xcb_connection_t* connection, const QWindow& window, const QRect& device) {
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(device.x()), static_cast<std::uint32_t>(device.y()),
        static_cast<std::uint32_t>(device.width()), static_cast<std::uint32_t>(device.height())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

}  // namespace

FrozenScreenPick::FrozenScreenPick(QObject* parent) : QObject(parent) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryIntervalMs);
    connect(&retry_, &QTimer::timeout, this, &FrozenScreenPick::TryToGrab);
}

FrozenScreenPick::~FrozenScreenPick() {
    End({});
}

bool FrozenScreenPick::Possible() {
    // Under XWayland the X server sees only the X programs' windows: the root reads black and
    // the pointer can be held only over X windows.
    const bool underWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                              qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    return QGuiApplication::platformName() == QLatin1String("xcb") && !underWayland;
}

void FrozenScreenPick::Start() {
    if (Active()) {
        return;
    }
    display_ = x11::Display::OfApplication();
    if (!display_ || !Freeze()) {
        End(tr("the screen could not be captured"));
        return;
    }
    const auto screensChanged = [this] { End(tr("the screens changed during the pick")); };
    screenWatches_ << connect(qGuiApp, &QGuiApplication::screenAdded, this, screensChanged)
                   << connect(qGuiApp, &QGuiApplication::screenRemoved, this, screensChanged);
    for (const Cover& cover : covers_) {
        screenWatches_ << connect(cover.screen, &QScreen::geometryChanged, this, screensChanged);
    }
    zoom_ = kDefaultZoom;
    pickScreen_ = 0;
    pickPoint_ = QRect(QPoint(), covers_.front().device.size()).center();
    FollowPointer();
    ShowMagnifier();
    attempts_ = 0;
    TryToGrab();
}

// Every screen is captured before any is covered, so that no cover shows in a capture.
bool FrozenScreenPick::Freeze() {
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect device = display_->DeviceGeometry(*screen);
        auto frozen = x11::FrozenScreen::Capture(*display_, device);
        if (!frozen) {
            return false;
        }
        covers_.push_back({screen, device, std::move(*frozen), nullptr});
    }
    for (Cover& cover : covers_) {
        cover.window = std::make_unique<QWindow>();
        QWindow& window = *cover.window;
        window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                        Qt::WindowStaysOnTopHint);
        window.setScreen(cover.screen);
        window.setGeometry(cover.screen->geometry());
        window.setCursor(Qt::CrossCursor);
        window.create();
        PlaceExactly(display_->connection, window, cover.device);
        cover.frozen.BecomeBackgroundOf(static_cast<xcb_window_t>(window.winId()));
        window.installEventFilter(this);
        window.show();
    }
    return !covers_.empty();
}

void FrozenScreenPick::TryToGrab() {
    if (!Active()) {
        return;
    }
    QWindow& window = *covers_.front().window;
    if (window.setMouseGrabEnabled(true)) {
        if (window.setKeyboardGrabEnabled(true)) {
            grabbing_ = true;
            QGuiApplication::setOverrideCursor(Qt::CrossCursor);
            return;
        }
        window.setMouseGrabEnabled(false);
    }
    if (++attempts_ < kAttempts) {
        retry_.start();
    } else {
        End(tr("another program holds the pointer or the keyboard"));
    }
}

// While the grab lasts every pointer and key event comes to the first cover, wherever the
// pointer is; where it is, is asked of the server, in its own pixels.
bool FrozenScreenPick::eventFilter(QObject* watched, QEvent* event) {
    if (!Active() || std::none_of(covers_.begin(), covers_.end(), [watched](const Cover& c) {
            return c.window.get() == watched;
        })) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseMove: FollowPointer(); return true;
        case QEvent::MouseButtonPress: {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton) {
                FollowPointer();
                Take();
            } else if (button == Qt::RightButton) {
                End(tr("the pick was cancelled"));
            }
            return true;
        }
        case QEvent::Wheel: {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0) {
                Zoom(delta > 0 ? 1 : -1);
            }
            return true;
        }
        case QEvent::KeyPress: OnKey(*static_cast<QKeyEvent*>(event)); return true;
        case QEvent::Hide:
            // Something other than the end of the pick took a cover away.
            End(tr("the pick was cancelled"));
            return false;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        default: return false;
    }
}

void FrozenScreenPick::OnKey(const QKeyEvent& key) {
    const int step = key.modifiers().testFlag(Qt::ShiftModifier) ? kShiftStep : 1;
    switch (key.key()) {
        case Qt::Key_Escape: End(tr("the pick was cancelled")); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: Take(); return;
        case Qt::Key_Plus:
        case Qt::Key_Equal: Zoom(1); return;
        case Qt::Key_Minus: Zoom(-1); return;
        default: break;
    }
    if (const QPoint direction = StepOf(key.key()); !direction.isNull()) {
        MovePickPoint(direction * step);
    }
}

void FrozenScreenPick::FollowPointer() {
    const auto pointer = display_->Pointer();
    if (!pointer) {
        return;
    }
    for (std::size_t i = 0; i < covers_.size(); ++i) {
        if (covers_[i].device.contains(*pointer)) {
            pickScreen_ = i;
            pickPoint_ = *pointer - covers_[i].device.topLeft();
            ShowMagnifier();
            return;
        }
    }
}

// By whole device pixels, onto the next screen where one lies beyond the edge, and the
// pointer goes along so that a click takes the same pixel.
void FrozenScreenPick::MovePickPoint(QPoint step) {
    const QPoint target = covers_[pickScreen_].device.topLeft() + pickPoint_ + step;
    const auto onto = std::find_if(covers_.begin(), covers_.end(),
                                   [target](const Cover& c) { return c.device.contains(target); });
    if (onto != covers_.end()) {
        pickScreen_ = static_cast<std::size_t>(onto - covers_.begin());
        pickPoint_ = target - onto->device.topLeft();
    } else {
        pickPoint_ = Clamped(pickPoint_ + step, covers_[pickScreen_].device.size());
    }
    ShowMagnifier();
    display_->MovePointer(covers_[pickScreen_].device.topLeft() + pickPoint_);
}

void FrozenScreenPick::Zoom(int steps) {
    zoom_ = SteppedZoom(zoom_, steps);
    ShowMagnifier();
}

MagnifierView FrozenScreenPick::ViewOn(const Cover& cover) const {
    return {cover.device.size(), cover.screen->devicePixelRatio(), pickPoint_, zoom_};
}

// Only the magnifier's old place and its new one are drawn again: the server shows the frozen
// pixels where the magnifier was, and the magnifier is drawn where it now is.
void FrozenScreenPick::ShowMagnifier() {
    const Cover& cover = covers_[pickScreen_];
    const MagnifierView view = ViewOn(cover);
    if (magnifier_ && magnifier_->screen == pickScreen_ && magnifier_->view == view) {
        return;  // a motion within the same pixel, a zoom at its end, a pointer warped
    }
    const QRect place = MagnifierRect(view);
    const auto windowOf = [](const Cover& c) {
        return static_cast<xcb_window_t>(c.window->winId());
    };
    if (magnifier_) {
        const Cover& old = covers_[magnifier_->screen];
        QRegion uncovered(magnifier_->place);
        if (magnifier_->screen == pickScreen_) {
            uncovered -= place;
        }
        for (const QRect& rect : uncovered) {
            old.frozen.Restore(windowOf(old), rect);
        }
    }
    const QRect shown = Neighbourhood(view) & QRect(QPoint(), view.screen);
    const QImage pixels = cover.frozen.Read(shown);
    if (magnifierImage_.size() != place.size()) {
        magnifierImage_ = QImage(place.size(), QImage::Format_RGB32);
    }
    {
        QPainter painter(&magnifierImage_);
        painter.translate(-place.topLeft());
        painter_.Paint(painter, view, pixels, shown.topLeft());
    }
    cover.frozen.Draw(windowOf(cover), magnifierImage_, place.topLeft());
    magnifier_ = ShownMagnifier{pickScreen_, view, place};
}

void FrozenScreenPick::Take() {
    const QImage pixel = covers_[pickScreen_].frozen.Read(QRect(pickPoint_, QSize(1, 1)));
    if (pixel.isNull()) {
        End(tr("the screen could not be read"));
        return;
    }
    End({});
    emit picked(ColourOfPixel(pixel.pixel(0, 0)));
}

// Lets go of everything the pick holds; says why when it did not end with a colour.
void FrozenScreenPick::End(const QString& failure) {
    retry_.stop();
    for (const auto& watch : std::as_const(screenWatches_)) {
        disconnect(watch);
    }
    screenWatches_.clear();
    if (grabbing_) {
        grabbing_ = false;
        QGuiApplication::restoreOverrideCursor();
        covers_.front().window->setKeyboardGrabEnabled(false);
        covers_.front().window->setMouseGrabEnabled(false);
    }
    // The pick may end inside a cover's own event: the windows go once that is done.
    std::vector<Cover> covers = std::move(covers_);
    covers_.clear();
    magnifier_.reset();
    magnifierImage_ = QImage();
    for (Cover& cover : covers) {
        if (cover.window) {
            cover.window->removeEventFilter(this);
            cover.window->hide();
            leaving_.push_back(std::move(cover.window));
        }
    }
    if (!leaving_.empty()) {
        QTimer::singleShot(0, this, [this] { leaving_.clear(); });
    }
    if (!failure.isEmpty()) {
        emit failed(failure);
    }
}

}  // namespace quorvel::pick
