/*
 * Copies every output of a Connection through wlr screencopy, one Frame per output, and reports
 * them together. Start makes a frame per output and flushes. The compositor's buffer events choose
 * a readable shared-memory layout, then Copy makes the memory and asks for the copy, either at
 * once (before version 3) or at buffer_done. Each ready event reads that frame's image; once all
 * are ready the images are emitted, queued. Any failure, lost connection or output change goes
 * through Fail, and Finish marks the capture finished and destroys every frame, so only the first
 * outcome is reported.
 */
#include "pick/wlroots/wlr_output_capture.h"

#include <wayland-client.h>

#include <algorithm>
#include <optional>
#include <span>

#include "pick/wlroots/wlr_connection.h"
#include "pick/wlroots/wlr_shm_buffer.h"
#include "pick/wlroots/wlr_shm_image.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace quorvel::pick::wlr {

// The copy of one output: the frame the compositor fills, and the shared memory it fills.
struct OutputCapture::Frame {
    // The way back from the listener's callbacks, which get only the Frame, to the connection's
    // shm, FrameReady and Fail.
    OutputCapture* capture = nullptr;
    QString name;
    QRect logicalGeometry;
    wl_output* output = nullptr;
    int scale = 1;
    zwlr_screencopy_frame_v1* frame = nullptr;
    std::optional<ShmLayout> layout;  // the first readable one the compositor offered
    std::unique_ptr<ShmMemory> memory;
    QImage image;
    // Set once the image is read; the capture finishes when every frame has it.
    bool ready = false;

    // The body runs before the members are destroyed, so the frame proxy goes before the shared
    // memory it was copying into.
    ~Frame() {
        if (frame != nullptr) {
            zwlr_screencopy_frame_v1_destroy(frame);
        }
    }

    // Makes the shared memory of the chosen layout and asks for the copy into it.
    bool Copy(wl_shm* shm) {
        // Where no readable format was offered, the layout stays empty, memory stays null and the
        // caller fails the capture.
        if (layout) {
            memory = ShmMemory::Create(shm, "quorvel-screen", layout->width, layout->height,
                                       layout->stride, layout->format);
        }
        if (!memory) {
            return false;
        }
        zwlr_screencopy_frame_v1_copy(frame, memory->Buffer());
        return true;
    }
};

OutputCapture::OutputCapture(Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    // Either ends a running capture; after an outcome, Fail returns at once, so these are then
    // ignored.
    connect(&connection_, &Connection::lost, this,
            [this] { Fail(QStringLiteral("the compositor closed the connection")); });
    connect(&connection_, &Connection::outputsChanged, this,
            [this] { Fail(QStringLiteral("an output came or went during the capture")); });
}

OutputCapture::~OutputCapture() = default;

void OutputCapture::Start() {
    // One listener for all frames; each frame's own Frame is its data.
    static const zwlr_screencopy_frame_v1_listener listener = {
        .buffer =
            [](void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
               std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
                auto& copy = *static_cast<Frame*>(data);
                // Only the first readable format is kept; buffer events for other formats after it
                // are ignored.
                if (!copy.layout && IsReadableShmFormat(format)) {
                    copy.layout = ShmLayout{format, static_cast<int>(width),
                                            static_cast<int>(height), static_cast<int>(stride)};
                }
                // Before version 3 one buffer event is all there is, and the copy follows it.
                if (zwlr_screencopy_frame_v1_get_version(frame) <
                        ZWLR_SCREENCOPY_FRAME_V1_BUFFER_DONE_SINCE_VERSION &&
                    !copy.Copy(copy.capture->connection_.Shm())) {
                    copy.capture->Fail(
                        QStringLiteral("no pixels of output %1 could be read").arg(copy.name));
                }
            },
        .flags =
            [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
                auto& copy = *static_cast<Frame*>(data);
                if (copy.layout) {
                    // Recorded on the chosen layout, for ImageFromShm to read the rows the right
                    // way up.
                    copy.layout->yInverted = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
                }
            },
        .ready =
            [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
                auto& copy = *static_cast<Frame*>(data);
                copy.capture->FrameReady(copy);
            },
        .failed =
            [](void* data, zwlr_screencopy_frame_v1*) {
                auto& copy = *static_cast<Frame*>(data);
                copy.capture->Fail(
                    QStringLiteral("the compositor could not copy output %1").arg(copy.name));
            },
        .damage = [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t,
                     std::uint32_t) {},
        .linux_dmabuf = [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                           std::uint32_t) {},
        .buffer_done =
            [](void* data, zwlr_screencopy_frame_v1*) {
                auto& copy = *static_cast<Frame*>(data);
                if (!copy.Copy(copy.capture->connection_.Shm())) {
                    copy.capture->Fail(
                        QStringLiteral("no pixels of output %1 could be read").arg(copy.name));
                }
            },
    };
    // Clears what an earlier capture left; finished_ starts true, so Fail and FrameReady do
    // nothing until a capture runs.
    frames_.clear();
    finished_ = false;
    // Fails through the queued signal, so a caller connected after Start still hears it.
    if (connection_.Outputs().empty()) {
        Fail(QStringLiteral("the compositor has no output"));
        return;
    }
    for (const auto& output : connection_.Outputs()) {
        auto frame = std::make_unique<Frame>();
        frame->capture = this;
        frame->name = output->name;
        frame->logicalGeometry = output->logicalGeometry;
        frame->output = output->output;
        frame->scale = output->scale;
        // The pointer is left out: it is where the user points, not part of the screen.
        frame->frame =
            zwlr_screencopy_manager_v1_capture_output(connection_.Screencopy(), 0, output->output);
        // The Frame lives on the heap, so the pointer stays valid after the unique_ptr moves into
        // frames_.
        zwlr_screencopy_frame_v1_add_listener(frame->frame, &listener, frame.get());
        frames_.push_back(std::move(frame));
    }
    // Without the flush, the capture requests could wait in the client's buffer.
    connection_.Flush();
}

void OutputCapture::FrameReady(Frame& frame) {
    if (finished_) {
        return;
    }
    // Reads the shared memory through the layout's size, stride, format and orientation; nothing
    // if it cannot.
    std::optional<QImage> image = ImageFromShm(frame.memory->Bytes(), *frame.layout);
    if (!image) {
        Fail(QStringLiteral("the pixels of output %1 could not be read").arg(frame.name));
        return;
    }
    frame.image = std::move(*image);
    frame.ready = true;
    // With two outputs, the first ready event sets one flag and returns; the second finds both set
    // and reports.
    if (std::ranges::all_of(frames_, [](const auto& each) { return each->ready; })) {
        QList<CapturedOutput> outputs;
        for (const auto& each : frames_) {
            outputs.append(
                {each->name, each->logicalGeometry, each->image, each->output, each->scale});
        }
        // The list already holds each image, so destroying the frames here loses no pixels.
        Finish();
        // Reported from the event loop, not from inside the compositor's event.
        QMetaObject::invokeMethod(
            this, [this, outputs] { emit captured(outputs); }, Qt::QueuedConnection);
    }
}

void OutputCapture::Fail(const QString& reason) {
    if (finished_) {
        return;
    }
    // Finished first, so events still queued for other frames and later calls return early.
    Finish();
    QMetaObject::invokeMethod(
        this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
}

// Destroying a frame from inside its own event is allowed: libwayland dispatches nothing more
// to a destroyed proxy.
void OutputCapture::Finish() {
    finished_ = true;
    frames_.clear();
}

}  // namespace quorvel::pick::wlr
