#pragma once

#include <array>
#include <deque>
#include <iosfwd>
#include <optional>
#include <vector>

#include "panel/panel.h"

namespace quorvel::panel {

// Everything a panel shows, in one value that tests compare and print whole.
struct PanelState {
    std::array<colour::Text, kTextFields.size()> texts;
    std::array<std::int32_t, kSliderFields.size()> sliders{};
    colour::ColourValue background = 0;
    colour::ColourValue dialogColour = 0;

    static PanelState Of(const Panel& panel);
    colour::Text& operator[](TextField field) { return texts[IndexOf(field)]; }
    std::int32_t& operator[](SliderField field) { return sliders[IndexOf(field)]; }
    bool operator==(const PanelState&) const = default;
};

void PrintTo(const PanelState& state, std::ostream* out);

// The user moves a slider to `position`: the panel learns the position, then that slider's
// handler runs, as the window does it.
void MoveSliderAsUser(Panel& panel, SliderField field, std::int32_t position);

// A colour chooser that answers from a script: a colour, a cancel (nullopt), or a failure,
// and remembers the colour it was opened on each time.
class ScriptedChooser : public ColourChooser {
public:
    struct Answer {
        std::optional<colour::ColourValue> colour;
        bool fails = false;
    };

    void Confirm(colour::ColourValue colour) { answers_.push_back({colour}); }
    void Cancel() { answers_.push_back({}); }
    void Fail() { answers_.push_back({std::nullopt, true}); }

    std::optional<colour::ColourValue> ChooseColour(colour::ColourValue initial) override;
    const std::vector<colour::ColourValue>& openedOn() const { return openedOn_; }

private:
    std::deque<Answer> answers_;
    std::vector<colour::ColourValue> openedOn_;
};

}  // namespace quorvel::panel
