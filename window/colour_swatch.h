#pragma once

#include <QPixmap>

#include "colour/colour_value.h"

namespace quorvel::window {

// A square of `value` with a faint dark edge, so that a colour close to what is behind it
// still shows as a square: the picture of a dragged colour, and a recent colour's icon.
QPixmap ColourSwatch(colour::ColourValue value, int size);

}  // namespace quorvel::window
