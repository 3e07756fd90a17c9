#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

struct wl_buffer;
struct wl_shm;

namespace quorvel::pick::wlr {

// Memory shared with the compositor and a wl_buffer over it: the one way this program makes
// either. The buffer is destroyed and the memory unmapped with it.
class ShmMemory {
public:
    // `height` rows of `stride` bytes in the wl_shm `format`, `width` pixels wide; nothing if
    // the memory cannot be had. `name` shows in /proc, for whoever looks.
    static std::unique_ptr<ShmMemory> Create(wl_shm* shm, const char* name, int width, int height,
                                             int stride, std::uint32_t format);
    ~ShmMemory();
    ShmMemory(const ShmMemory&) = delete;
    ShmMemory& operator=(const ShmMemory&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    std::span<std::uint8_t> Bytes() const { return {static_cast<std::uint8_t*>(memory_), size_}; }

private:
    ShmMemory() = default;

    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    std::size_t size_ = 0;
};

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

    wl_buffer* Buffer() const { return memory_->Buffer(); }
    QImage& Image() { return image_; }
    bool Busy() const { return busy_; }
    // Called when the buffer is attached: it stays busy until the compositor releases it.
    void MarkBusy() { busy_ = true; }
    // What was drawn into the other buffers since this one was last drawn: it is out of date
    // there, and is drawn again along with what changes next.
    QRegion& Stale() { return stale_; }

private:
    ShmBuffer() = default;

    std::unique_ptr<ShmMemory> memory_;
    QImage image_;
    bool busy_ = false;
    QRegion stale_;
    std::function<void()> released_;
};

}  // namespace quorvel::pick::wlr
