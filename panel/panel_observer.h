#pragma once

#include <cstdint>

#include "colour/colour_value.h"
#include "colour/number_text.h"
#include "panel/fields.h"

namespace quorvel::panel {

// Told of every field the panel itself changes, so that a view can mirror it. The user's own
// edits, which the view already shows, are not reported back.
class PanelObserver {
public:
    virtual ~PanelObserver() = default;

    virtual void TextWritten(TextField field, const colour::Text& text) = 0;
    virtual void SliderWritten(SliderField field, std::int32_t position) = 0;
    virtual void BackgroundWritten(colour::ColourValue background) = 0;

    // The user took `colour` into the window as a whole, and every field now shows it: picked
    // from the screen, pasted, dropped, confirmed in the colour dialog, or a code applied with
    // Enter. A slider's move is no such choice and is not reported.
    virtual void ColourTaken(colour::ColourValue /*colour*/) {}
};

}  // namespace quorvel::panel
