#include "pick/x11/frozen_screen_pick.h"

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
    StartSession();
    FollowPointer();
    session_->Show();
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

// On X11 the layout is the root window, in device pixels.
void FrozenScreenPick::StartSession() {
    std::vector<PickScreen> screens;
    for (const Cover& cover : covers_) {
        screens.push_back({cover.device, cover.device.size(), cover.screen->devicePixelRatio()});
    }
    session_.emplace(
        std::move(screens),
        PickSession::Events{
            .redraw = [this](std::size_t screen, const QRegion& area) { Redraw(screen, area); },
            .taken = [this](std::size_t screen, QPoint pixel) { Take(screen, pixel); },
            .cancelled = [this] { End(tr("the pick was cancelled")); },
        });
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
                session_->Press(PickButton::Left);
            } else if (button == Qt::RightButton) {
                session_->Press(PickButton::Right);
            }
            return true;
        }
        case QEvent::Wheel: {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            session_->Wheel(delta > 0 ? 1 : delta < 0 ? -1 : 0);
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

// The key's X keysym, as xkbcommon would give it; the pointer goes where the keys move the
// pick point, so that a click takes the same pixel.
void FrozenScreenPick::OnKey(const QKeyEvent& key) {
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    if (!session_->Key(key.nativeVirtualKey(), shift)) {
        return;
    }
    const std::size_t screen = session_->PickScreenIndex();
    display_->MovePointer(covers_[screen].device.topLeft() + session_->PickPoint());
    session_->PointerAt(screen, session_->PickPoint());
}

void FrozenScreenPick::FollowPointer() {
    const auto pointer = display_->Pointer();
    if (!pointer) {
        return;
    }
    for (std::size_t i = 0; i < covers_.size(); ++i) {
        if (covers_[i].device.contains(*pointer)) {
            session_->PointerAt(i, *pointer - covers_[i].device.topLeft());
            return;
        }
    }
}

// The server shows the frozen pixels where the magnifier is not, and the magnifier is drawn
// where it now is.
void FrozenScreenPick::Redraw(std::size_t screen, const QRegion& area) {
    const Cover& cover = covers_[screen];
    const auto window = static_cast<xcb_window_t>(cover.window->winId());
    const auto& magnifier = session_->Magnifier();
    const bool magnifierHere = magnifier && magnifier->screen == screen;
    for (const QRect& rect : magnifierHere ? area - magnifier->place : area) {
        cover.frozen.Restore(window, rect);
    }
    if (!magnifierHere || !area.intersects(magnifier->place)) {
        return;
    }
    const MagnifierView& view = magnifier->view;
    const QRect& place = magnifier->place;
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
    cover.frozen.Draw(window, magnifierImage_, place.topLeft());
}

void FrozenScreenPick::Take(std::size_t screen, QPoint pixel) {
    const QImage taken = covers_[screen].frozen.Read(QRect(pixel, QSize(1, 1)));
    if (taken.isNull()) {
        End(tr("the screen could not be read"));
        return;
    }
    End({});
    emit picked(ColourOfPixel(taken.pixel(0, 0)));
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
    if (session_) {
        session_->Close();
    }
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
