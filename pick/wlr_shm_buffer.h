#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <functional>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace quorvel::pick::wlr {

// A buffer of shared memory that the program draws into as an image and the compositor shows:
// XRGB8888, which is Format_RGB32 on a little-endian machine. Between being attached and the
// compositor's release the compositor may read it at any time, so it is not drawn into then.
class ShmBuffer {
public:
    // A buffer of `size` pixels; nothing if the memory cannot be had. `released` is called
    // when the compositor lets go of it.
    static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, QSize size,
                                             std::function<void()> released);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    QImage& Image() { return image_; }
    bool Busy() const { return busy_; }
    // Called when the buffer is attached: it stays busy until the compositor releases it.
    void MarkBusy() { busy_ = true; }
    // What was drawn into the other buffers since this one was last drawn: it is out of date
    // there, and is drawn again along with what changes next.
    QRegion& Stale() { return stale_; }

private:
    ShmBuffer() = default;

    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    std::size_t size_ = 0;
    QImage image_;
    bool busy_ = false;
    QRegion stale_;
    std::function<void()> released_;
};

}  // namespace quorvel::pick::wlr
