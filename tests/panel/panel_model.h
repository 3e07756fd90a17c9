#pragma once

#include <cstdint>

#include "panel_state.h"

namespace quorvel::panel {

// What a user expects the panel to show, kept apart from the panel's own arithmetic: the
// colour as red, green and blue, the code field's text, the background and the colour the
// dialog last returned, and the expected views worked out straight from them.
class PanelModel {
public:
    explicit PanelModel(colour::ColourValue startBackground) : background_(startBackground) {}

    PanelState Expected() const;
    colour::ColourValue DialogColour() const { return dialogColour_; }

    void MoveSlider(SliderField field, std::int32_t position);
    void TypeAndPress(const colour::Text& text, std::int16_t key);
    void ConfirmInDialog(colour::ColourValue colour);
    void Apply(colour::ColourValue colour);
    void RebuildFromDecimal();
    void RebuildFromComponents();

private:
    colour::ColourValue Value() const { return (blue_ << 16) | (green_ << 8) | red_; }
    void Show(int red, int green, int blue);

    int red_ = 0, green_ = 0, blue_ = 0;
    colour::Text code_ = u"0";
    colour::ColourValue background_;
    colour::ColourValue dialogColour_ = 0;
};

}  // namespace quorvel::panel
