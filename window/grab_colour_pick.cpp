#include "window/grab_colour_pick.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "window/qt_colour.h"

namespace quorvel::window {

namespace {

constexpr int kRetryIntervalMs = 20;
constexpr int kAttempts = 50;

// The screen's pixel under a pointer at `position`, in the device pixels the screen really
// has: on a scaled screen one logical pixel covers several, and the pointer's fraction of a
// logical pixel says which of them it is over.
std::optional<colour::ColourValue> ScreenPixelAt(const QPointF& position) {
    const QPoint logical(static_cast<int>(std::floor(position.x())),
                         static_cast<int>(std::floor(position.y())));
    QScreen* screen = QGuiApplication::screenAt(logical);
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QPoint onScreen = logical - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1).toImage();
    if (image.isNull()) {
        return std::nullopt;
    }
    // The grab starts at the logical pixel's corner, rounded to a device pixel as Qt rounds.
    const qreal scale = screen->devicePixelRatio();
    const auto deviceOffset = [scale](qreal pointer, int corner, int size) {
        const int offset = static_cast<int>(std::floor(pointer * scale)) - qRound(corner * scale);
        return std::clamp(offset, 0, size - 1);
    };
    const QPointF pointerOnScreen = position - QPointF(screen->geometry().topLeft());
    return FromQColor(
        QColor(image.pixel(deviceOffset(pointerOnScreen.x(), onScreen.x(), image.width()),
                           deviceOffset(pointerOnScreen.y(), onScreen.y(), image.height()))));
}

}  // namespace

GrabColourPick::GrabColourPick(QObject* parent) : QObject(parent) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryIntervalMs);
    connect(&retry_, &QTimer::timeout, this, &GrabColourPick::TryToGrab);
}

GrabColourPick::~GrabColourPick() {
    Release();
}

bool GrabColourPick::Possible() {
    // Under XWayland the X server sees only the X programs' windows: the root reads black and
    // the pointer can be held only over X windows. There only the portal can pick.
    const bool underWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                              qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    return QGuiApplication::platformName() == QLatin1String("xcb") && !underWayland;
}

void GrabColourPick::Start(QWindow& window) {
    if (grabbing_ || retry_.isActive()) {
        return;
    }
    window_ = &window;
    attempts_ = 0;
    TryToGrab();
}

void GrabColourPick::TryToGrab() {
    if (window_ == nullptr) {
        return;
    }
    if (window_->setMouseGrabEnabled(true)) {
        if (window_->setKeyboardGrabEnabled(true)) {
            grabbing_ = true;
            window_->installEventFilter(this);
            QGuiApplication::setOverrideCursor(Qt::CrossCursor);
            return;
        }
        window_->setMouseGrabEnabled(false);
    }
    if (++attempts_ < kAttempts) {
        retry_.start();
    } else {
        emit failed(tr("another program holds the pointer or the keyboard"));
    }
}

void GrabColourPick::Release() {
    retry_.stop();
    if (!grabbing_) {
        return;
    }
    grabbing_ = false;
    QGuiApplication::restoreOverrideCursor();
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
        window_->setKeyboardGrabEnabled(false);
        window_->setMouseGrabEnabled(false);
    }
}

// While the grab lasts every pointer and key event comes to the grabbing window, wherever
// the pointer is; none of them reaches the window's controls.
bool GrabColourPick::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                Take(press->globalPosition());
            } else if (press->button() == Qt::RightButton) {
                Cancel();
            }
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Cancel();
            }
            return true;
        case QEvent::Hide:
            // A window that is not shown cannot hold a grab.
            Cancel();
            return false;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        default: return false;
    }
}

void GrabColourPick::Take(const QPointF& globalPosition) {
    const auto colour = ScreenPixelAt(globalPosition);
    Release();
    if (colour) {
        emit picked(*colour);
    } else {
        emit failed(tr("the screen could not be read"));
    }
}

void GrabColourPick::Cancel() {
    Release();
    emit failed(tr("the pick was cancelled"));
}

}  // namespace quorvel::window
