/*
 * Repacks colours between QColor and the panel's values through the colour component helpers; an
 * invalid QColor gives no value.
 */
#include "window/qt_colour.h"

namespace quorvel::window {

QColor ToQColor(colour::ColourValue value) {
    const auto rgb = colour::ComponentsOf(value);
    return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QColor();
}

std::optional<colour::ColourValue> FromQColor(const QColor& colour) {
    if (!colour.isValid()) {
        return std::nullopt;
    }
    // Converting to RGB first lets HSV or CMYK QColors give RGB components.
    const QColor rgb = colour.toRgb();
    return colour::ColourFromComponents(rgb.blue(), rgb.green(), rgb.red());
}

}  // namespace quorvel::window
