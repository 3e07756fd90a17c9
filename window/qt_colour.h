#pragma once

#include <QColor>
#include <optional>

#include "colour/colour_value.h"

namespace quorvel::window {

// The toolkit's colours and the panel's colour values are the same three components; these
// only repack them, with the panel's own arithmetic. A value that is not a colour gives an
// invalid QColor.
QColor ToQColor(colour::ColourValue value);
std::optional<colour::ColourValue> FromQColor(const QColor& colour);

}  // namespace quorvel::window
