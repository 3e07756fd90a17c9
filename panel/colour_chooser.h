#pragma once

#include <optional>

#include "colour/colour_value.h"

namespace quorvel::panel {

// The platform's modal colour-chooser, as the colour button needs it.
class ColourChooser {
public:
    virtual ~ColourChooser() = default;

    // Opens preselected on `initial` and returns the colour the user confirmed (red in the
    // low byte), or nothing when the user cancelled or the dialog could not be shown.
    virtual std::optional<colour::ColourValue> ChooseColour(colour::ColourValue initial) = 0;
};

}  // namespace quorvel::panel
