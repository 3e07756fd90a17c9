#include "window/colour_swatch.h"

#include <QPainter>
#include <cmath>

#include "window/qt_colour.h"

namespace quorvel::window {

QPixmap ColourSwatch(colour::ColourValue value, int size, qreal devicePixelRatio) {
    const int devicePixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QPixmap swatch(devicePixels, devicePixels);
    swatch.fill(ToQColor(value));
    {
        // The edge is drawn in device pixels, before the ratio is set.
        QPainter painter(&swatch);
        painter.setPen(QColor(0, 0, 0, 128));
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    swatch.setDevicePixelRatio(devicePixelRatio);
    return swatch;
}

}  // namespace quorvel::window
