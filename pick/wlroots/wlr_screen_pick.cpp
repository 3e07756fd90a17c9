#include "pick/wlroots/wlr_screen_pick.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <QPainter>
#include <algorithm>

#include "pick/pixel_colour.h"
#include "pick/wlroots/wlr_connection.h"
#include "pick/wlroots/wlr_layer_shell.h"
#include "pick/wlroots/wlr_output_capture.h"
#include "pick/wlroots/wlr_overlay_surface.h"
#include "pick/wlroots/wlr_seat_input.h"
#include "viewporter-client-protocol.h"

namespace quorvel::pick {

namespace {

// Long enough for a busy compositor to copy and show large outputs; short enough that a
// compositor that never answers does not leave the program waiting.
constexpr int kAnswerLimitMs = 5000;
// wl_surface.damage_buffer came with version 4; set_buffer_scale with 3.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kLayerShellVersion = 1;
constexpr std::uint32_t kViewporterVersion = 1;
// Version 5 brings the wheel's steps.
constexpr std::uint32_t kSeatVersion = 5;

void LetGoOfSeat(wl_seat* seat) {
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION) {
        wl_seat_release(seat);
    } else {
        wl_seat_destroy(seat);
    }
}

}  // namespace

WlrScreenPick::WlrScreenPick(QObject* parent) : QObject(parent) {
    answerLimit_.setSingleShot(true);
    answerLimit_.setInterval(kAnswerLimitMs);
    connect(&answerLimit_, &QTimer::timeout, this,
            [this] { End(tr("the compositor did not copy the screen in time")); });
}

WlrScreenPick::~WlrScreenPick() {
    LetGo();
}

bool WlrScreenPick::Possible() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
    return wlr::Connection::Offered(
        {zwlr_layer_shell_v1_interface.name, wl_compositor_interface.name, wl_seat_interface.name});
}

void WlrScreenPick::Start() {
    if (Active()) {
        return;
    }
    // What the last pick made goes now, if it has not yet: a pick starts from the event loop,
    // never within the compositor's events.
    LetGo();
    connection_ = wlr::Connection::Open();
    if (connection_ == nullptr) {
        End(tr("the compositor cannot copy the screen"));
        return;
    }
    compositor_ = connection_->BindOffered(wl_compositor_interface, kCompositorVersion,
                                           wl_compositor_destroy);
    layerShell_ = connection_->BindOffered(zwlr_layer_shell_v1_interface, kLayerShellVersion,
                                           zwlr_layer_shell_v1_destroy);
    if (compositor_ == nullptr || layerShell_ == nullptr ||
        !connection_->Offers(wl_seat_interface.name)) {
        End(tr("the compositor cannot cover the screen"));
        return;
    }
    viewporter_ = connection_->BindOffered(wp_viewporter_interface, kViewporterVersion,
                                           wp_viewporter_destroy);
    connect(connection_.get(), &wlr::Connection::lost, this,
            [this] { End(tr("the compositor closed the connection during the pick")); });
    connect(connection_.get(), &wlr::Connection::outputsChanged, this,
            [this] { End(tr("the screens changed during the pick")); });
    capture_ = std::make_unique<wlr::OutputCapture>(*connection_);
    // Queued, as the capture is destroyed by what its report starts; and a report that comes
    // after its pick has ended (a new one may have begun) is left alone.
    const wlr::OutputCapture* capture = capture_.get();
    connect(
        capture, &wlr::OutputCapture::captured, this,
        [this, capture](const QList<wlr::CapturedOutput>& outputs) {
            if (capture_.get() == capture && !ending_) {
                CoverOutputs(outputs);
            }
        },
        Qt::QueuedConnection);
    connect(
        capture, &wlr::OutputCapture::failed, this,
        [this, capture](const QString& reason) {
            if (capture_.get() == capture) {
                End(tr("the screen could not be captured: %1").arg(reason));
            }
        },
        Qt::QueuedConnection);
    answerLimit_.start();
    // Every output is copied before any is covered, so that no cover shows in a copy.
    capture_->Start();
}

void WlrScreenPick::CoverOutputs(const QList<wlr::CapturedOutput>& outputs) {
    capture_.reset();
    std::vector<PickScreen> screens;
    for (const wlr::CapturedOutput& captured : outputs) {
        // An output that came or went since the copy began has already ended the pick.
        if (captured.image.isNull() || captured.logicalGeometry.isEmpty()) {
            End(tr("the screens changed during the pick"));
            return;
        }
        const QRect logical = captured.logicalGeometry;
        screens.push_back(
            {logical, captured.image.size(), qreal(captured.image.width()) / logical.width()});
    }
    if (screens.empty()) {
        End(tr("the compositor has no screen"));
        return;
    }
    StartSession(std::move(screens));
    int largestScale = 1;
    const wlr::OverlayGlobals globals{compositor_.get(), layerShell_.get(), connection_->Shm(),
                                      viewporter_.get()};
    for (const wlr::CapturedOutput& captured : outputs) {
        const int scale = captured.scale;
        largestScale = std::max(largestScale, scale);
        const std::size_t index = covers_.size();
        covers_.push_back({captured.image, nullptr, false});
        covers_.back().overlay = std::make_unique<wlr::OverlaySurface>(
            globals, captured.output, scale, captured.image.size(),
            [this, index](QPainter& painter, const QRegion& area) {
                PaintCover(index, painter, area);
            },
            [this, index] {
                covers_[index].shown = true;
                if (std::ranges::all_of(covers_, &Cover::shown)) {
                    answerLimit_.stop();
                }
            },
            [this] { End(tr("the compositor took the pick's overlay away")); });
    }
    session_->Show();
    // Bound only now, so that the seat's first events find the input listening. Events read
    // along with the one that ended the pick come before it has let go: the session, ended,
    // leaves them alone.
    seat_ = connection_->BindOffered(wl_seat_interface, kSeatVersion, LetGoOfSeat);
    input_ = std::make_unique<wlr::SeatInput>(
        seat_.get(), compositor_.get(), connection_->Shm(), largestScale,
        wlr::SeatEvents{
            .pointerAt = [this](wl_surface* surface, double x,
                                double y) { PointerAt(surface, x, y); },
            .buttonPressed = [this](std::uint32_t button) { Button(button); },
            .wheelTurned = [this](int steps) { session_->Wheel(steps); },
            .keyPressed = [this](std::uint32_t keysym,
                                 bool shift) { session_->Key(keysym, shift); },
        });
    connection_->Flush();
}

// The layout is the compositor's, in logical pixels.
void WlrScreenPick::StartSession(std::vector<PickScreen> screens) {
    session_.emplace(
        std::move(screens),
        PickSession::Events{
            .redraw = [this](std::size_t screen,
                             const QRegion& area) { covers_[screen].overlay->Update(area); },
            .taken = [this](std::size_t screen, QPoint pixel) { Take(screen, pixel); },
            .cancelled = [this] { End(tr("the pick was cancelled")); },
        });
}

// The pick point follows the pointer to the device pixel under it.
void WlrScreenPick::PointerAt(wl_surface* surface, double x, double y) {
    const auto cover = std::ranges::find_if(
        covers_, [surface](const Cover& each) { return each.overlay->Surface() == surface; });
    if (cover != covers_.end()) {
        const auto index = static_cast<std::size_t>(cover - covers_.begin());
        session_->PointerAt(index, session_->DevicePixelAt(index, QPointF(x, y)));
    }
}

void WlrScreenPick::Button(std::uint32_t button) {
    if (button == BTN_LEFT) {
        session_->Press(PickButton::Left);
    } else if (button == BTN_RIGHT) {
        session_->Press(PickButton::Right);
    }
}

void WlrScreenPick::PaintCover(std::size_t index, QPainter& painter, const QRegion& area) {
    const Cover& cover = covers_[index];
    if (index == session_->PickScreenIndex()) {
        painter_.PaintOverlay(painter, session_->View(), cover.frozen, area);
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : area) {
        painter.drawImage(rect.topLeft(), cover.frozen, rect);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void WlrScreenPick::Take(std::size_t screen, QPoint point) {
    const QRgb pixel = covers_[screen].frozen.pixel(point);
    End({});
    emit picked(ColourOfPixel(pixel));
}

// Ends the pick and says why, when it did not end with a colour. What the pick made on the
// compositor goes once the event being handled, and those read along with it, have been
// dispatched: libwayland 1.21 never frees an object destroyed while an event still queued names
// it (a pointer leaving the overlay, as an output comes).
void WlrScreenPick::End(const QString& failure) {
    if (ending_) {
        return;  // said already
    }
    answerLimit_.stop();
    if (session_) {
        session_->Close();
    }
    if (connection_ != nullptr) {
        ending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (ending_) {  // not let go of already, by a pick started since
                LetGo();
            }
        });
    }
    if (!failure.isEmpty()) {
        emit failed(failure);
    }
}

// Lets go of everything the pick made.
void WlrScreenPick::LetGo() {
    input_.reset();
    covers_.clear();
    session_.reset();
    capture_.reset();
    seat_.reset();
    viewporter_.reset();
    layerShell_.reset();
    compositor_.reset();
    if (connection_ != nullptr) {
        connection_->disconnect(this);
        connection_.reset();
    }
    ending_ = false;
}

}  // namespace quorvel::pick
