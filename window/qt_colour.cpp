#include "window/qt_colour.h"

namespace quorvel::window {

QColor ToQColor(colour::ColourValue value) {
    const auto remainder = colour::GreenRedRemainder(value, colour::BlueOf(value)).value_or(0);
    return QColor(colour::RedOf(remainder), colour::GreenOf(remainder), colour::BlueOf(value));
}

std::optional<colour::ColourValue> FromQColor(const QColor& colour) {
    if (!colour.isValid()) {
        return std::nullopt;
    }
    const QColor rgb = colour.toRgb();
    return colour::ColourFromComponents(rgb.blue(), rgb.green(), rgb.red());
}

}  // namespace quorvel::window
