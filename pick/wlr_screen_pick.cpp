#include "pick/wlr_screen_pick.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pick/pixel_colour.h"
#include "pick/wlr_connection.h"
#include "pick/wlr_output_capture.h"
#include "pick/wlr_overlay_surface.h"
#include "pick/wlr_seat_input.h"
// The generated C names an argument `namespace`, a word C++ keeps for itself.
#define namespace surface_namespace
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

namespace quorvel::pick {

namespace {

// Long enough for a busy compositor to copy and show large outputs; short enough that a
// compositor that never answers does not leave the program waiting.
constexpr int kAnswerLimitMs = 5000;
constexpr int kShiftStep = 10;
// wl_surface.damage_buffer came with version 4; set_buffer_scale with 3.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kLayerShellVersion = 1;
constexpr std::uint32_t kViewporterVersion = 1;
// Version 5 brings the wheel's steps.
constexpr std::uint32_t kSeatVersion = 5;

QPoint Clamped(QPoint point, const QSize& size) {
    return {std::clamp(point.x(), 0, size.width() - 1),
            std::clamp(point.y(), 0, size.height() - 1)};
}

QPoint StepOf(std::uint32_t keysym) {
    switch (keysym) {
        case XKB_KEY_Left:
        case XKB_KEY_KP_Left: return {-1, 0};
        case XKB_KEY_Right:
        case XKB_KEY_KP_Right: return {1, 0};
        case XKB_KEY_Up:
        case XKB_KEY_KP_Up: return {0, -1};
        case XKB_KEY_Down:
        case XKB_KEY_KP_Down: return {0, 1};
        default: return {};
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
    compositor_ = static_cast<wl_compositor*>(
        connection_->BindOffered(wl_compositor_interface, kCompositorVersion));
    layerShell_ = static_cast<zwlr_layer_shell_v1*>(
        connection_->BindOffered(zwlr_layer_shell_v1_interface, kLayerShellVersion));
    if (compositor_ == nullptr || layerShell_ == nullptr ||
        !connection_->Offers(wl_seat_interface.name)) {
        End(tr("the compositor cannot cover the screen"));
        return;
    }
    viewporter_ = static_cast<wp_viewporter*>(
        connection_->BindOffered(wp_viewporter_interface, kViewporterVersion));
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
    zoom_ = kDefaultZoom;
    pickScreen_ = 0;
    pointer_.reset();
    answerLimit_.start();
    // Every output is copied before any is covered, so that no cover shows in a copy.
    capture_->Start();
}

void WlrScreenPick::CoverOutputs(const QList<wlr::CapturedOutput>& outputs) {
    capture_.reset();
    int largestScale = 1;
    const wlr::OverlayGlobals globals{compositor_, layerShell_, connection_->Shm(), viewporter_};
    for (const wlr::CapturedOutput& captured : outputs) {
        // An output that came or went since the copy began has already ended the pick.
        if (captured.image.isNull() || captured.logicalGeometry.isEmpty()) {
            End(tr("the screens changed during the pick"));
            return;
        }
        const int scale = captured.scale;
        largestScale = std::max(largestScale, scale);
        const std::size_t index = covers_.size();
        covers_.push_back({captured.logicalGeometry, captured.image,
                           qreal(captured.image.width()) / captured.logicalGeometry.width(),
                           nullptr, false});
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
    if (covers_.empty()) {
        End(tr("the compositor has no screen"));
        return;
    }
    pickPoint_ = QRect(QPoint(), covers_.front().frozen.size()).center();
    ShowMagnifier();
    // Bound only now, so that the seat's first events find the input listening.
    seat_ = static_cast<wl_seat*>(connection_->BindOffered(wl_seat_interface, kSeatVersion));
    input_ = std::make_unique<wlr::SeatInput>(
        seat_, compositor_, connection_->Shm(), largestScale,
        wlr::SeatEvents{
            // Events read along with the one that ended the pick come before it has let go:
            // they are for a pick that is over.
            .pointerAt =
                [this](wl_surface* surface, double x, double y) {
                    if (!ending_) {
                        PointerAt(surface, x, y);
                    }
                },
            .buttonPressed =
                [this](std::uint32_t button) {
                    if (!ending_) {
                        Button(button);
                    }
                },
            .wheelTurned =
                [this](int steps) {
                    if (!ending_) {
                        Zoom(steps);
                    }
                },
            .keyPressed =
                [this](std::uint32_t keysym, bool shift) {
                    if (!ending_) {
                        Key(keysym, shift);
                    }
                },
        });
    connection_->Flush();
}

// The pick point follows the pointer to the device pixel under it.
void WlrScreenPick::PointerAt(wl_surface* surface, double x, double y) {
    const auto cover = std::ranges::find_if(
        covers_, [surface](const Cover& each) { return each.overlay->Surface() == surface; });
    if (cover == covers_.end()) {
        return;
    }
    const QPoint pixel(static_cast<int>(std::floor(x * cover->scale)),
                       static_cast<int>(std::floor(y * cover->scale)));
    pointer_.emplace(static_cast<std::size_t>(cover - covers_.begin()),
                     Clamped(pixel, cover->frozen.size()));
    std::tie(pickScreen_, pickPoint_) = *pointer_;
    ShowMagnifier();
}

void WlrScreenPick::Button(std::uint32_t button) {
    if (button == BTN_LEFT) {
        // The pixel under the pointer, even after the arrow keys took the pick point away.
        if (pointer_) {
            std::tie(pickScreen_, pickPoint_) = *pointer_;
        }
        Take();
    } else if (button == BTN_RIGHT) {
        End(tr("the pick was cancelled"));
    }
}

void WlrScreenPick::Key(std::uint32_t keysym, bool shift) {
    switch (keysym) {
        case XKB_KEY_Escape: End(tr("the pick was cancelled")); return;
        case XKB_KEY_Return:
        case XKB_KEY_KP_Enter:
        case XKB_KEY_space: Take(); return;
        case XKB_KEY_plus:
        case XKB_KEY_equal:
        case XKB_KEY_KP_Add: Zoom(1); return;
        case XKB_KEY_minus:
        case XKB_KEY_KP_Subtract: Zoom(-1); return;
        default: break;
    }
    if (const QPoint direction = StepOf(keysym); !direction.isNull()) {
        MovePickPoint(direction * (shift ? kShiftStep : 1));
    }
}

// By whole device pixels, onto the output beyond the edge where there is one: the pixel
// there is the one at the same place in the layout.
void WlrScreenPick::MovePickPoint(QPoint step) {
    const Cover& from = covers_[pickScreen_];
    const QPoint target = pickPoint_ + step;
    if (!QRect(QPoint(), from.frozen.size()).contains(target)) {
        const QPointF inLayout =
            QPointF(from.logical.topLeft()) + (QPointF(target) + QPointF(0.5, 0.5)) / from.scale;
        for (std::size_t i = 0; i < covers_.size(); ++i) {
            const Cover& onto = covers_[i];
            if (i != pickScreen_ && QRectF(onto.logical).contains(inLayout)) {
                const QPointF within = (inLayout - QPointF(onto.logical.topLeft())) * onto.scale;
                QPoint pixel(static_cast<int>(std::floor(within.x())),
                             static_cast<int>(std::floor(within.y())));
                // Into the first pixel beyond the edge, whatever the two scales.
                const QSize size = onto.frozen.size();
                if (step.x() != 0) {
                    pixel.setX(step.x() > 0 ? 0 : size.width() - 1);
                }
                if (step.y() != 0) {
                    pixel.setY(step.y() > 0 ? 0 : size.height() - 1);
                }
                pickScreen_ = i;
                pickPoint_ = Clamped(pixel, size);
                ShowMagnifier();
                return;
            }
        }
    }
    pickPoint_ = Clamped(target, from.frozen.size());
    ShowMagnifier();
}

void WlrScreenPick::Zoom(int steps) {
    zoom_ = SteppedZoom(zoom_, steps);
    ShowMagnifier();
}

MagnifierView WlrScreenPick::ViewOn(const Cover& cover) const {
    return {cover.frozen.size(), cover.scale, pickPoint_, zoom_};
}

// Only the magnifier's old place and its new one are drawn again.
void WlrScreenPick::ShowMagnifier() {
    const MagnifierView view = ViewOn(covers_[pickScreen_]);
    if (magnifier_ && magnifier_->screen == pickScreen_ && magnifier_->view == view) {
        return;  // a motion within the same pixel, a zoom at its end
    }
    const QRect place = MagnifierRect(view);
    if (magnifier_) {
        covers_[magnifier_->screen].overlay->Update(magnifier_->place);
    }
    covers_[pickScreen_].overlay->Update(place);
    magnifier_ = ShownMagnifier{pickScreen_, view, place};
}

void WlrScreenPick::PaintCover(std::size_t index, QPainter& painter, const QRegion& area) {
    const Cover& cover = covers_[index];
    if (index == pickScreen_) {
        painter_.PaintOverlay(painter, ViewOn(cover), cover.frozen, area);
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : area) {
        painter.drawImage(rect.topLeft(), cover.frozen, rect);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void WlrScreenPick::Take() {
    const QRgb pixel = covers_[pickScreen_].frozen.pixel(pickPoint_);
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
    magnifier_.reset();
    capture_.reset();
    if (seat_ != nullptr) {
        if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION) {
            wl_seat_release(seat_);
        } else {
            wl_seat_destroy(seat_);
        }
        seat_ = nullptr;
    }
    if (viewporter_ != nullptr) {
        wp_viewporter_destroy(viewporter_);
        viewporter_ = nullptr;
    }
    if (layerShell_ != nullptr) {
        zwlr_layer_shell_v1_destroy(layerShell_);
        layerShell_ = nullptr;
    }
    if (compositor_ != nullptr) {
        wl_compositor_destroy(compositor_);
        compositor_ = nullptr;
    }
    if (connection_ != nullptr) {
        connection_->disconnect(this);
        connection_.reset();
    }
    ending_ = false;
}

}  // namespace quorvel::pick
