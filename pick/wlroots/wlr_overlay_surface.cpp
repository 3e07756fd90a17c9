#include "pick/wlroots/wlr_overlay_surface.h"

#include <wayland-client.h>

#include <QPainter>
#include <QTransform>

#include "pick/wlroots/wlr_layer_shell.h"
#include "pick/wlroots/wlr_shm_buffer.h"
#include "viewporter-client-protocol.h"

namespace quorvel::pick::wlr {

OverlaySurface::OverlaySurface(const OverlayGlobals& globals, wl_output* output, int bufferScale,
                               QSize devicePixels, Painter paint, std::function<void()> shown,
                               std::function<void()> closed)
    : globals_(globals),
      bufferScale_(std::max(1, bufferScale)),
      devicePixels_(devicePixels),
      paint_(std::move(paint)),
      shown_(std::move(shown)),
      closed_(std::move(closed)) {
    static const zwlr_layer_surface_v1_listener listener = {
        .configure =
            [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
               std::uint32_t height) {
                static_cast<OverlaySurface*>(data)->Configure(
                    serial, QSize(static_cast<int>(width), static_cast<int>(height)));
            },
        .closed =
            [](void* data, zwlr_layer_surface_v1*) {
                // A copy: the owner may destroy this overlay in it.
                const auto closed = static_cast<OverlaySurface*>(data)->closed_;
                closed();
            },
    };
    surface_ = wl_compositor_create_surface(globals_.compositor);
    if (globals_.viewporter != nullptr) {
        viewport_ = wp_viewporter_get_viewport(globals_.viewporter, surface_);
    } else {
        wl_surface_set_buffer_scale(surface_, bufferScale_);
    }
    layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(
        globals_.layerShell, surface_, output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "quorvel-pick");
    zwlr_layer_surface_v1_add_listener(layerSurface_, &listener, this);
    zwlr_layer_surface_v1_set_anchor(
        layerSurface_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                           ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // Over panels and bars too, not beside them.
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layerSurface_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    // No buffer before the first configure: the compositor answers this commit with the size.
    wl_surface_commit(surface_);
}

OverlaySurface::~OverlaySurface() {
    if (frame_ != nullptr) {
        wl_callback_destroy(frame_);
    }
    zwlr_layer_surface_v1_destroy(layerSurface_);
    if (viewport_ != nullptr) {
        wp_viewport_destroy(viewport_);
    }
    wl_surface_destroy(surface_);
    // Buffers after the surface that may still show them.
    for (auto& buffer : buffers_) {
        buffer.reset();
    }
}

void OverlaySurface::Update(const QRegion& area) {
    changed_ += area & QRect(QPoint(), devicePixels_);
    Redraw();
}

void OverlaySurface::Configure(std::uint32_t serial, QSize size) {
    zwlr_layer_surface_v1_ack_configure(layerSurface_, serial);
    if (viewport_ != nullptr) {
        wp_viewport_set_destination(viewport_, size.width(), size.height());
    }
    const QSize bufferSize = viewport_ != nullptr ? devicePixels_ : size * bufferScale_;
    if (bufferSize != bufferSize_) {
        // The old buffers are of the old size: drawn anew, whole.
        bufferSize_ = bufferSize;
        for (auto& buffer : buffers_) {
            buffer.reset();
        }
        changed_ = QRect(QPoint(), devicePixels_);
    }
    Redraw();
}

ShmBuffer* OverlaySurface::FreeBuffer() {
    for (auto& buffer : buffers_) {
        if (!buffer) {
            buffer = ShmBuffer::Create(globals_.shm, bufferSize_, [this] {
                if (frame_ == nullptr) {
                    Redraw();
                }
            });
            if (buffer) {
                // A buffer new to the overlay holds nothing yet.
                buffer->Stale() = QRect(QPoint(), devicePixels_);
            }
            return buffer.get();
        }
        if (!buffer->Busy()) {
            return buffer.get();
        }
    }
    return nullptr;
}

void OverlaySurface::Redraw() {
    if (bufferSize_.isEmpty() || changed_.isEmpty() || frame_ != nullptr) {
        return;
    }
    ShmBuffer* buffer = FreeBuffer();
    if (buffer == nullptr) {
        return;  // drawn when a buffer is released
    }
    // The output's device pixels onto the buffer's: the same through a viewport or where the
    // output's scale is whole, stretched a little where it is a fraction and no viewport is.
    const QTransform toBuffer =
        QTransform::fromScale(qreal(bufferSize_.width()) / devicePixels_.width(),
                              qreal(bufferSize_.height()) / devicePixels_.height());
    const QRegion drawn = changed_ + buffer->Stale();
    {
        QPainter painter(&buffer->Image());
        painter.setTransform(toBuffer);
        paint_(painter, drawn);
    }
    for (const QRect& area : changed_) {
        const QRect damaged = toBuffer.mapRect(QRectF(area)).toAlignedRect();
        wl_surface_damage_buffer(surface_, damaged.x(), damaged.y(), damaged.width(),
                                 damaged.height());
    }
    for (auto& other : buffers_) {
        if (other && other.get() != buffer) {
            other->Stale() += changed_;
        }
    }
    buffer->Stale() = QRegion();
    changed_ = QRegion();

    static const wl_callback_listener frameListener = {
        .done =
            [](void* data, wl_callback* callback, std::uint32_t) {
                auto& overlay = *static_cast<OverlaySurface*>(data);
                wl_callback_destroy(callback);
                overlay.frame_ = nullptr;
                overlay.Redraw();
                // The first frame on the screen: the overlay shows the frozen output.
                if (!overlay.everShown_) {
                    overlay.everShown_ = true;
                    overlay.shown_();
                }
            },
    };
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &frameListener, this);
    wl_surface_attach(surface_, buffer->Buffer(), 0, 0);
    buffer->MarkBusy();
    wl_surface_commit(surface_);
}

}  // namespace quorvel::pick::wlr
