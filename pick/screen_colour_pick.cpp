#include "pick/screen_colour_pick.h"

#include <QGuiApplication>
#include <QWindow>

namespace quorvel::pick {

namespace {

// How the portal is told which window a picker belongs to, so that it can sit above it.
QString ParentWindowName(const QWindow* window) {
    if (window != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
    }
    return {};
}

}  // namespace

QString ScreenPickUnavailableReason() {
    return QStringLiteral(
        "このデスクトップでは画面から色を取得できません。X11 のセッション、画面を取り込める"
        "Wayland コンポジター（Sway など wlroots のもの）、または画面の色を取得できる"
        "デスクトップポータル（xdg-desktop-portal）が必要です。");
}

ScreenColourPick::ScreenColourPick(QObject* parent)
    : QObject(parent), portal_(this), frozen_(this), compositor_(this) {
    connect(&portal_, &PortalColourPick::checked, this, [this] {
        emit availabilityChanged();
        if (pending_) {
            pending_ = false;
            StartChecked();
        }
    });
    connect(&portal_, &PortalColourPick::picked, this, &ScreenColourPick::picked);
    connect(&portal_, &PortalColourPick::failed, this, &ScreenColourPick::failed);
    connect(&frozen_, &FrozenScreenPick::picked, this, &ScreenColourPick::picked);
    connect(&frozen_, &FrozenScreenPick::failed, this, &ScreenColourPick::failed);
    connect(&compositor_, &WlrScreenPick::picked, this, &ScreenColourPick::picked);
    connect(&compositor_, &WlrScreenPick::failed, this, &ScreenColourPick::failed);
}

ScreenColourPick::~ScreenColourPick() = default;

void ScreenColourPick::CheckPortal() {
    // On X11 the program picks by itself: a portal there adds nothing but a way to fail (a
    // desktop's back end that cannot pick under another desktop).
    if (FrozenScreenPick::Possible()) {
        return;
    }
    // A portal of a wlroots desktop may have no screen picker, or one that answers wrong: the
    // compositor's own protocols come first where they are there.
    if (CompositorPossible()) {
        emit availabilityChanged();
        return;
    }
    portal_.Check();
}

bool ScreenColourPick::Available() const {
    return FrozenScreenPick::Possible() || compositorPossible_.value_or(false) ||
           portal_.state() == PortalColourPick::State::Available;
}

bool ScreenColourPick::CompositorPossible() {
    if (!compositorPossible_) {
        compositorPossible_ = WlrScreenPick::Possible();
    }
    return *compositorPossible_;
}

void ScreenColourPick::Start(QWindow* window) {
    window_ = window;
    pending_ = false;
    if (FrozenScreenPick::Possible()) {
        frozen_.Start();
        return;
    }
    if (CompositorPossible()) {
        compositor_.Start();
        return;
    }
    switch (portal_.state()) {
        case PortalColourPick::State::Unknown:
            pending_ = true;
            portal_.Check();
            return;
        case PortalColourPick::State::Checking: pending_ = true; return;
        case PortalColourPick::State::Available:
        case PortalColourPick::State::Unavailable: StartChecked(); return;
    }
}

void ScreenColourPick::StartChecked() {
    if (portal_.state() == PortalColourPick::State::Available) {
        portal_.Start(ParentWindowName(window_));
    } else {
        emit failed(
            tr("there is no way to pick from the screen here: no X11 session, no compositor "
               "that lets the screen be copied and covered, and no desktop portal with a screen "
               "picker"));
    }
}

}  // namespace quorvel::pick
