// Reads what an X server shows: saves the screen, or one window given by its id, as a PNG, or
// prints the colour of one pixel of a window. It lets a script look at a window where no
// display is attached, and lets the end-to-end tests read the window's pixels.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: screen_grab OUTPUT.png [WINDOW-ID]\n"
                 "       screen_grab --pixel X Y WINDOW-ID\n");
    return 2;
}

bool ParseWindow(const QString& text, WId* window) {
    bool ok = false;
    *window = text.toULongLong(&ok, 0);
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    WId window = 0;

    if (!args.isEmpty() && args[0] == QLatin1String("--pixel")) {
        bool xOk = false, yOk = false;
        if (args.size() != 4 || !ParseWindow(args[3], &window)) {
            return Usage();
        }
        const int x = args[1].toInt(&xOk);
        const int y = args[2].toInt(&yOk);
        const QImage shot =
            QGuiApplication::primaryScreen()->grabWindow(window, x, y, 1, 1).toImage();
        if (!xOk || !yOk || shot.isNull()) {
            return Usage();
        }
        std::printf("%s\n", qPrintable(shot.pixelColor(0, 0).name()));
        return 0;
    }

    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && !ParseWindow(args[1], &window))) {
        return Usage();
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (shot.isNull() || !shot.save(args[0], "PNG")) {
        std::fprintf(stderr, "screen_grab: could not save %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}
