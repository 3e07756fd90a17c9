// What a capture of a whole screen costs on X11: QScreen::grabWindow(0) for each screen of the
// server it runs on, alone and with the QImage a picker reads pixels from, and the same pixels
// through the MIT-SHM extension, which Qt 6.4's grab does not use. Run by bench/capture on a
// private Xvfb of each size. Timed by the clock on the wall: most of Qt's grab is the X server's
// copy and the transfer over its socket, outside this process's CPU time.
#include <benchmark/benchmark.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <string>

namespace {

void GrabScreen(benchmark::State& state, QScreen* screen) {
    qint64 bytes = 0;
    for (auto _ : state) {
        QPixmap grab = screen->grabWindow(0);
        bytes += qint64(grab.width()) * grab.height() * 4;
        benchmark::DoNotOptimize(grab);
    }
    state.SetBytesProcessed(bytes);
}

// The image a picker reads device pixels from, and one pixel read from it.
void GrabScreenToImage(benchmark::State& state, QScreen* screen) {
    for (auto _ : state) {
        const QImage image = screen->grabWindow(0).toImage();
        benchmark::DoNotOptimize(image.pixel(image.width() / 2, image.height() / 2));
    }
}

// An image in memory shared with the X server, which writes the pixels of a capture straight
// into it: nothing goes through the socket.
class SharedMemoryImage {
public:
    SharedMemoryImage(xcb_connection_t* connection, QSize size) : connection_(connection) {
        const int id =
            shmget(IPC_PRIVATE, std::size_t(size.width()) * size.height() * 4, IPC_CREAT | 0600);
        if (id < 0) {
            return;
        }
        void* address = shmat(id, nullptr, 0);
        if (address != reinterpret_cast<void*>(-1)) {
            address_ = address;
            segment_ = xcb_generate_id(connection);
            attached_ = xcb_request_check(connection, xcb_shm_attach_checked(connection, segment_,
                                                                             id, false)) == nullptr;
            image_ = QImage(static_cast<uchar*>(address_), size.width(), size.height(),
                            QImage::Format_RGB32);
        }
        // Freed by the system once both sides have let go of it.
        shmctl(id, IPC_RMID, nullptr);
    }
    ~SharedMemoryImage() {
        if (attached_) {
            xcb_shm_detach(connection_, segment_);
            xcb_flush(connection_);
        }
        if (address_ != nullptr) {
            shmdt(address_);
        }
    }
    SharedMemoryImage(const SharedMemoryImage&) = delete;
    SharedMemoryImage& operator=(const SharedMemoryImage&) = delete;

    // Fills image() with the pixels of AREA of WINDOW, in device pixels.
    bool Capture(xcb_window_t window, QRect area) {
        if (!attached_) {
            return false;
        }
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
            connection_,
            xcb_shm_get_image(connection_, window, area.x(), area.y(), area.width(), area.height(),
                              ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
            nullptr);
        std::free(reply);
        return reply != nullptr;
    }
    const QImage& image() const { return image_; }

private:
    xcb_connection_t* connection_;
    void* address_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    bool attached_ = false;
    QImage image_;
};

// Checked once against Qt's grab, so that what is timed is the same capture.
void GrabScreenShared(benchmark::State& state, QScreen* screen) {
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QRect device(screen->geometry().topLeft(),
                       screen->geometry().size() * screen->devicePixelRatio());
    SharedMemoryImage shared(connection, device.size());
    if (!shared.Capture(root, device) || shared.image() != screen->grabWindow(0).toImage()) {
        state.SkipWithError("no capture through shared memory, or not the same pixels");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shared.Capture(root, device));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QSize device = screen->size() * screen->devicePixelRatio();
        const std::string suffix = "/" + screen->name().toStdString() + "/" +
                                   std::to_string(device.width()) + "x" +
                                   std::to_string(device.height());
        benchmark::RegisterBenchmark(("GrabScreen" + suffix).c_str(), GrabScreen, screen)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("GrabScreenToImage" + suffix).c_str(), GrabScreenToImage,
                                     screen)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("GrabScreenShared" + suffix).c_str(), GrabScreenShared,
                                     screen)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
