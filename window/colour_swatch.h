#pragma once

#include <QPixmap>

#include "colour/colour_value.h"

namespace quorvel::window {

// A square of `value`, `size` logical pixels wide, with a faint dark edge one device pixel
// wide, so that a colour close to what is behind it still shows as a square: the picture of a
// dragged colour, and a recent colour's icon. Drawn for `devicePixelRatio`, it stays sharp on
// a scaled screen.
QPixmap ColourSwatch(colour::ColourValue value, int size, qreal devicePixelRatio = 1);

}  // namespace quorvel::window
