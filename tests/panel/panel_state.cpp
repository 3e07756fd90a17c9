/*
 * Gathers everything a Panel shows into one PanelState value, prints that value for gtest failure
 * messages, drives a slider the way a window would, and answers colour-chooser openings from a
 * queued script. Of reads each text field in kTextFields and each slider in kSliderFields, then
 * the background and the dialog colour. That lets two states be compared whole with the defaulted
 * equality.
 */
#include "panel_state.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace quorvel::panel {

PanelState PanelState::Of(const Panel& panel) {
    PanelState state;
    for (const auto& info : kTextFields) {
        state[info.field] = panel.FieldText(info.field);
    }
    for (const auto field : kSliderFields) {
        state[field] = panel.SliderPosition(field);
    }
    state.background = panel.Background();
    state.dialogColour = panel.DialogColour();
    return state;
}

void PrintTo(const PanelState& state, std::ostream* out) {
    // One name per entry of texts, in the same order, so kNames[i] labels texts[i].
    static constexpr const char* kNames[] = {"Text0", "Text1", "Text2", "Text3",
                                             "Text4", "Text5", "Text6", "Textf"};
    for (std::size_t i = 0; i < state.texts.size(); ++i) {
        *out << kNames[i] << "=\"";
        for (const char16_t c : state.texts[i]) {
            if (c >= 0x20 && c < 0x7F) {
                *out << static_cast<char>(c);
            } else {
                *out << "\\u" << std::hex << static_cast<int>(c) << std::dec;
            }
        }
        *out << "\" ";
    }
    *out << "Slider1=" << state.sliders[0] << " Slider2=" << state.sliders[1]
         << " Slider3=" << state.sliders[2] << " background=" << state.background
         << " dialog=" << state.dialogColour;
}

void MoveSliderAsUser(Panel& panel, SliderField field, std::int32_t position) {
    // The position is set before the handler runs, in the order a window uses, so the handler
    // finds the new position already stored.
    panel.SetMovedSliderPosition(field, position);
    switch (field) {
        case SliderField::Slider1: panel.Slider1_Scroll(); break;
        case SliderField::Slider2: panel.Slider2_Scroll(); break;
        case SliderField::Slider3: panel.Slider3_Scroll(); break;
    }
}

std::optional<colour::ColourValue> ScriptedChooser::ChooseColour(colour::ColourValue initial) {
    openedOn_.push_back(initial);
    // The opening is recorded before this check, so openedOn counts it even when the script has
    // run out. Running out is a logic_error, kept apart from a scripted failure.
    if (answers_.empty()) {
        throw std::logic_error("the chooser was opened more often than the test scripted");
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    // A scripted failure throws runtime_error, as a dialog that could not be shown would.
    // Otherwise the answer's colour is returned, which is nullopt for a cancel.
    if (answer.fails) {
        throw std::runtime_error("the dialog could not be shown");
    }
    return answer.colour;
}

}  // namespace quorvel::panel
