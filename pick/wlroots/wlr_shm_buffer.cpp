/*
 * Makes the shared memory behind each wl_buffer this program attaches. The memory is an anonymous
 * memfd of stride × height bytes, mapped shared so the compositor sees what is drawn, and handed
 * over through a one-off pool. ShmBuffer lays a QImage over those bytes and adds a release
 * listener. The listener clears the busy flag and calls back, so the owner knows when it may draw
 * again.
 */
#include "pick/wlroots/wlr_shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace quorvel::pick::wlr {

std::unique_ptr<ShmMemory> ShmMemory::Create(wl_shm* shm, const char* name, int width, int height,
                                             int stride, std::uint32_t format) {
    // A row of 1920 pixels with a stride of 7680, over 1080 rows, gives 8294400 bytes.
    const auto size = static_cast<std::size_t>(stride) * height;
    // MFD_CLOEXEC keeps the descriptor out of any program this one starts. Every failure below
    // closes it and gives nothing.
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(size)) < 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<ShmMemory> shared(new ShmMemory);
    shared->memory_ = memory;
    shared->size_ = size;
    // The pool size is passed as a 32-bit int, as wl_shm takes it.
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
    shared->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    // The buffer keeps the memory; the pool and this program's descriptor are not needed.
    wl_shm_pool_destroy(pool);
    close(fd);
    return shared;
}

// The buffer goes before the memory it lies over is unmapped.
ShmMemory::~ShmMemory() {
    if (buffer_ != nullptr) {
        wl_buffer_destroy(buffer_);
    }
    munmap(memory_, size_);
}

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, QSize size,
                                             std::function<void()> released) {
    // One listener serves every buffer; the ShmBuffer comes back as the data pointer.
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
    // An empty size would make a zero-length mapping, so it gives nothing.
    if (size.isEmpty()) {
        return nullptr;
    }
    // XRGB8888 is 4 bytes a pixel, and rows are packed with no padding.
    const int stride = size.width() * 4;
    std::unique_ptr<ShmBuffer> buffer(new ShmBuffer);
    buffer->memory_ = ShmMemory::Create(shm, "quorvel-overlay", size.width(), size.height(), stride,
                                        WL_SHM_FORMAT_XRGB8888);
    if (!buffer->memory_) {
        return nullptr;
    }
    // The listener holds the raw object; the unique_ptr can move without changing that address.
    wl_buffer_add_listener(buffer->memory_->Buffer(), &listener, buffer.get());
    // The image wraps the mapped bytes without copying them, so painting on Image() writes
    // straight into the memory the compositor reads.
    buffer->image_ = QImage(buffer->memory_->Bytes().data(), size.width(), size.height(), stride,
                            QImage::Format_RGB32);
    buffer->released_ = std::move(released);
    return buffer;
}

ShmBuffer::~ShmBuffer() {
    // The image drops its pointer to the mapped bytes before memory_ unmaps them.
    image_ = QImage();
}

}  // namespace quorvel::pick::wlr
