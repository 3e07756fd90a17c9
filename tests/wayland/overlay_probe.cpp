// Reads screenshots (PPM, from grim) for the pick tests under a wlroots compositor, and says
// where the magnifier stands:
//   rect WIDTH HEIGHT SCALE X Y ZOOM
//       prints "X Y WIDTH HEIGHT" of the magnifier of a pick point at X,Y on an output of
//       WIDTH x HEIGHT device pixels at SCALE and ZOOM
//   pixel FILE X Y
//       prints the colour (#rrggbb) of the pixel at X,Y
//   same BEFORE DURING
//       checks that DURING shows exactly BEFORE; prints the first pixel that differs, and fails
//   magnifier BEFORE DURING SCALE X Y ZOOM
//       checks that DURING (an output during a pick) shows, in each cell of the magnifier of
//       a pick point at X,Y (device pixels) at SCALE and ZOOM, the pixel of BEFORE (the same
//       output before the pick) that the cell stands for, or an empty cell off the output;
//       prints the first cell that does not, and fails
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "pick/pick_painter.h"

namespace {

int Usage() {
    std::fputs(
        "usage: overlay_probe rect WIDTH HEIGHT SCALE X Y ZOOM\n"
        "       overlay_probe pixel FILE X Y\n"
        "       overlay_probe same BEFORE DURING\n"
        "       overlay_probe magnifier BEFORE DURING SCALE X Y ZOOM\n",
        stderr);
    return 2;
}

QString Code(QRgb pixel) {
    return QColor::fromRgb(pixel).name();
}

int CheckMagnifier(const QImage& before, const QImage& during, qreal scale, QPoint pickPoint,
                   int zoom) {
    using namespace quorvel::pick;
    const MagnifierView view{before.size(), scale, pickPoint, zoom};
    const QRect shown = Neighbourhood(view);
    const QRect square = MagnifiedSquare(view);
    for (int row = 0; row < shown.height(); ++row) {
        for (int column = 0; column < shown.width(); ++column) {
            const QPoint pixel = shown.topLeft() + QPoint(column, row);
            const QRgb expected = before.rect().contains(pixel) ? before.pixel(pixel) : kEmptyCell;
            // The middle of the cell: clear of the grid and of the centre cell's outline.
            const QPoint middle =
                square.topLeft() + QPoint(column, row) * zoom + QPoint(zoom / 2, zoom / 2);
            const QRgb shownThere = during.pixel(middle);
            if (qRgb(qRed(shownThere), qGreen(shownThere), qBlue(shownThere)) !=
                qRgb(qRed(expected), qGreen(expected), qBlue(expected))) {
                std::printf("cell %d,%d (pixel %d,%d) shows %s at %d,%d, not %s\n", column, row,
                            pixel.x(), pixel.y(), qPrintable(Code(shownThere)), middle.x(),
                            middle.y(), qPrintable(Code(expected)));
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The magnifier's size follows the fonts' metrics, which want a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 7 && args[0] == QLatin1String("rect")) {
        const QRect rect = quorvel::pick::MagnifierRect(
            {QSize(args[1].toInt(), args[2].toInt()), args[3].toDouble(),
             QPoint(args[4].toInt(), args[5].toInt()), args[6].toInt()});
        std::printf("%d %d %d %d\n", rect.x(), rect.y(), rect.width(), rect.height());
        return 0;
    }
    if (args.size() == 4 && args[0] == QLatin1String("pixel")) {
        const QImage image(args[1]);
        const QPoint point(args[2].toInt(), args[3].toInt());
        if (!image.rect().contains(point)) {
            std::fprintf(stderr, "overlay_probe: no pixel %d,%d in %s\n", point.x(), point.y(),
                         qPrintable(args[1]));
            return 1;
        }
        std::printf("%s\n", qPrintable(Code(image.pixel(point))));
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("same")) {
        const QImage before = QImage(args[1]).convertToFormat(QImage::Format_RGB32);
        const QImage during = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
        if (before.isNull() || during.size() != before.size()) {
            std::fprintf(stderr, "overlay_probe: unreadable or unequal screenshots\n");
            return 1;
        }
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (during.pixel(x, y) != before.pixel(x, y)) {
                    std::printf("%d,%d shows %s, not %s\n", x, y,
                                qPrintable(Code(during.pixel(x, y))),
                                qPrintable(Code(before.pixel(x, y))));
                    return 1;
                }
            }
        }
        return 0;
    }
    if (args.size() == 7 && args[0] == QLatin1String("magnifier")) {
        const QImage before(args[1]);
        const QImage during(args[2]);
        if (before.isNull() || during.size() != before.size()) {
            std::fprintf(stderr, "overlay_probe: unreadable or unequal screenshots\n");
            return 1;
        }
        return CheckMagnifier(before, during, args[3].toDouble(),
                              QPoint(args[4].toInt(), args[5].toInt()), args[6].toInt());
    }
    return Usage();
}
