// What a capture of a whole screen costs through Qt on X11: QScreen::grabWindow(0) for each
// screen of the server it runs on, alone and with the QImage a picker reads pixels from. Run by
// bench/capture on a private Xvfb of each size. Timed by the clock on the wall: most of the
// work is the X server's copy and the transfer over its socket, outside this process's CPU.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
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
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
