#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <functional>
#include <memory>

class QPainter;
struct wl_callback;
struct wl_compositor;
struct wl_output;
struct wl_shm;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace quorvel::pick::wlr {

class ShmBuffer;

// What an overlay needs of the compositor: the globals the pick bound.
struct OverlayGlobals {
    wl_compositor* compositor = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    wl_shm* shm = nullptr;
    // Where the compositor offers it, each buffer holds the output's own device pixels and is
    // shown at the output's size, whatever its scale: exact at a fractional scale too.
    wp_viewporter* viewporter = nullptr;
};

// A surface over the whole of one output, above every window and panel, that takes the
// keyboard while it is there. It is drawn by the program into shared memory at the output's
// own pixels, and only where something changed; a change asked for while the compositor
// still shows the last one waits for its next frame, so that a flood of changes costs one
// drawing a frame.
class OverlaySurface {
public:
    // Draws the part `area` of the overlay; the painter's coordinates are the output's device
    // pixels (those of `devicePixels`, the size of its capture).
    using Painter = std::function<void(QPainter& painter, const QRegion& area)>;

    OverlaySurface(const OverlayGlobals& globals, wl_output* output, int bufferScale,
                   QSize devicePixels, Painter paint, std::function<void()> shown,
                   std::function<void()> closed);
    ~OverlaySurface();
    OverlaySurface(const OverlaySurface&) = delete;
    OverlaySurface& operator=(const OverlaySurface&) = delete;

    wl_surface* Surface() const { return surface_; }
    // Draws `area` (device pixels) again as soon as the compositor lets it.
    void Update(const QRegion& area);

private:
    void Configure(std::uint32_t serial, QSize size);
    void Redraw();
    ShmBuffer* FreeBuffer();

    OverlayGlobals globals_;
    int bufferScale_;
    QSize devicePixels_;
    Painter paint_;
    std::function<void()> shown_;
    std::function<void()> closed_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layerSurface_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wl_callback* frame_ = nullptr;  // the next frame, awaited
    QSize bufferSize_;              // 0 until the compositor gives the surface's size
    std::unique_ptr<ShmBuffer> buffers_[2];
    QRegion changed_;  // device pixels not yet drawn
    bool everShown_ = false;
};

}  // namespace quorvel::pick::wlr
