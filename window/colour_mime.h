#pragma once

#include <optional>

#include "colour/colour_value.h"

class QMimeData;

namespace quorvel::window {

// A colour as other programs exchange it, in a drag or on the clipboard: as a colour
// (application/x-color) and as the text #RRGGBB.
QMimeData* ColourMimeData(colour::ColourValue value);

// The colour that dragged or copied data carries: its colour if it has one, else its text if
// that reads as a colour. Nothing for anything else.
std::optional<colour::ColourValue> ColourOf(const QMimeData* data);

}  // namespace quorvel::window
