/*
 * ScreenColourPick prefers the portal's picker and falls back to an X11 grab. Start records the
 * window and either waits for the portal's check or goes straight to StartChecked. When the check
 * ends, the handler reports the new availability and starts the pick that was waiting. The
 * pickers' picked and failed signals are forwarded unchanged.
 */
#include "window/screen_colour_pick.h"

#include <QGuiApplication>
#include <QWindow>

namespace quorvel::window {

namespace {

// How the portal is told which window a picker belongs to, so that it can sit above it.
QString ParentWindowName(const QWindow* window) {
    if (window != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The window id is written in hex, so an id of 0x3a00007 gives "x11:3a00007".
        return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
    }
    return {};
}

}  // namespace

QString ScreenPickUnavailableReason() {
    return QStringLiteral(
        "このデスクトップでは画面から色を取得できません。X11 のセッションか、画面の色を"
        "取得できるデスクトップポータル（xdg-desktop-portal）が必要です。");
}

ScreenColourPick::ScreenColourPick(QObject* parent) : QObject(parent), portal_(this), grab_(this) {
    connect(&portal_, &PortalColourPick::checked, this, [this] {
        emit availabilityChanged();
        // The flag is cleared first, so only the pick that waited starts; a later checked signal
        // starts nothing.
        if (pending_) {
            pending_ = false;
            StartChecked();
        }
    });
    connect(&portal_, &PortalColourPick::picked, this, &ScreenColourPick::picked);
    connect(&portal_, &PortalColourPick::failed, this, &ScreenColourPick::failed);
    connect(&grab_, &GrabColourPick::picked, this, &ScreenColourPick::picked);
    connect(&grab_, &GrabColourPick::failed, this, &ScreenColourPick::failed);
}

ScreenColourPick::~ScreenColourPick() = default;

void ScreenColourPick::CheckPortal() {
    portal_.Check();
}

bool ScreenColourPick::Available() const {
    // While the portal is unknown or still being checked, only the grab can make this true.
    return portal_.state() == PortalColourPick::State::Available || GrabColourPick::Possible();
}

void ScreenColourPick::Start(QWindow* window) {
    window_ = window;
    // A second Start while the check runs replaces the window but still leaves one pick waiting.
    pending_ = false;
    switch (portal_.state()) {
        case PortalColourPick::State::Unknown:
            pending_ = true;
            portal_.Check();
            return;
        case PortalColourPick::State::Checking: pending_ = true; return;
        case PortalColourPick::State::Available:
        // An unavailable portal still goes through StartChecked, which tries the grab.
        case PortalColourPick::State::Unavailable: StartChecked(); return;
    }
}

void ScreenColourPick::StartChecked() {
    if (portal_.state() == PortalColourPick::State::Available) {
        portal_.Start(ParentWindowName(window_));
    } else if (GrabColourPick::Possible()) {
        grab_.Start(GrabWindow());
    } else {
        emit failed(
            tr("there is no way to pick from the screen here: no X11 session, and no "
               "desktop portal with a screen picker"));
    }
}

QWindow& ScreenColourPick::GrabWindow() {
    // window_ is a QPointer, so a window destroyed since Start falls through to the window of its
    // own.
    if (window_ != nullptr) {
        return *window_;
    }
    // The window is created once, kept shown and reused for every later grab.
    if (!ownWindow_) {
        // Unmanaged and off every screen: the grab needs a shown window, the user needs none.
        ownWindow_ = std::make_unique<QWindow>();
        ownWindow_->setFlags(Qt::ToolTip | Qt::FramelessWindowHint |
                             Qt::X11BypassWindowManagerHint);
        ownWindow_->setGeometry(-16, -16, 1, 1);
        ownWindow_->show();
    }
    return *ownWindow_;
}

}  // namespace quorvel::window
