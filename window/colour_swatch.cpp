#include "window/colour_swatch.h"

#include <QPainter>

#include "window/qt_colour.h"

namespace quorvel::window {

QPixmap ColourSwatch(colour::ColourValue value, int size) {
    QPixmap swatch(size, size);
    swatch.fill(ToQColor(value));
    QPainter painter(&swatch);
    painter.setPen(QColor(0, 0, 0, 128));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return swatch;
}

}  // namespace quorvel::window
