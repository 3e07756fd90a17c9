#pragma once

#include <QRgb>

#include "colour/colour_value.h"

namespace quorvel::pick {

// A screen pixel as the panel's colour value.
inline colour::ColourValue ColourOfPixel(QRgb pixel) {
    return colour::ColourFromComponents(qBlue(pixel), qGreen(pixel), qRed(pixel)).value_or(0);
}

}  // namespace quorvel::pick
