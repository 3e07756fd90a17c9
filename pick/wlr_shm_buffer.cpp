/*
 * Makes the shared-memory buffers that the overlay is drawn into: one memfd is sized, mapped into
 * this program, handed to the compositor as a single XRGB8888 wl_buffer, and wrapped in a QImage
 * over the same bytes. The buffer's release event clears the busy flag and then calls the owner's
 * callback, and the destructor gives everything back.
 */
#include "pick/wlr_shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace quorvel::pick::wlr {

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, QSize size,
                                             std::function<void()> released) {
    // One listener serves every buffer: its data is the ShmBuffer itself, set when the listener is
    // added below.
    static const wl_buffer_listener listener = {
        .release =
            [](void* data, wl_buffer*) {
                auto& buffer = *static_cast<ShmBuffer*>(data);
                buffer.busy_ = false;
                if (buffer.released_) {
                    buffer.released_();
                }
            },
    };
    // An empty size would make a zero-byte pool, so no buffer is made for it.
    if (size.isEmpty()) {
        return nullptr;
    }
    // Four bytes a pixel with no padding: 1920 by 1080 gives a stride of 7680 and 8,294,400 bytes
    // in all.
    const int stride = size.width() * 4;
    std::unique_ptr<ShmBuffer> buffer(new ShmBuffer);
    buffer->size_ = static_cast<std::size_t>(stride) * size.height();
    // The early returns below free the half-made buffer; its pointers are still null, so its
    // destructor has nothing to release.
    const int fd = memfd_create("quorvel-overlay", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(buffer->size_)) < 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, buffer->size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    buffer->memory_ = memory;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(buffer->size_));
    buffer->buffer_ = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                                WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the memory; the pool and this program's descriptor are not needed.
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(buffer->buffer_, &listener, buffer.get());
    buffer->image_ = QImage(static_cast<uchar*>(memory), size.width(), size.height(), stride,
                            QImage::Format_RGB32);
    buffer->released_ = std::move(released);
    return buffer;
}

ShmBuffer::~ShmBuffer() {
    // The image is dropped first, so that it no longer points into memory that is about to be
    // unmapped.
    image_ = QImage();
    if (buffer_ != nullptr) {
        wl_buffer_destroy(buffer_);
    }
    if (memory_ != nullptr) {
        munmap(memory_, size_);
    }
}

}  // namespace quorvel::pick::wlr
