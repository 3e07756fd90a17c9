#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "colour/colour_value.h"
#include "colour/number_text.h"
#include "panel/colour_chooser.h"
#include "panel/fields.h"
#include "panel/panel_observer.h"

namespace quorvel::panel {

// The colour panel: its fields are the whole state of the program. The update routines
// rebuild every view from one of them, and the handlers turn the user's input into field
// writes. Nothing here knows about a window; a view learns of changes through PanelObserver.
class Panel {
public:
    // `background` is the colour the window shows before any colour has been set.
    explicit Panel(colour::ColourValue background);

    // The observer is told of every change from here on; nullptr for none.
    void SetObserver(PanelObserver* observer) { observer_ = observer; }

    const colour::Text& FieldText(TextField field) const { return texts_[IndexOf(field)]; }
    std::int32_t SliderPosition(SliderField field) const { return sliders_[IndexOf(field)]; }
    colour::ColourValue Background() const { return background_; }
    colour::ColourValue DialogColour() const { return dialogColour_; }
    // The colour the fields show: the one whose decimal value Text0 holds.
    std::optional<colour::ColourValue> ShownColour() const;

    // What the user did to a control, recorded before its handler runs. Not reported to the
    // observer: the control already shows it.
    void SetTypedCode(colour::TextView text);
    void SetMovedSliderPosition(SliderField field, std::int32_t position);

    void UpdateFromDecimal();
    void UpdateFromComponents();

    void Command1_Click(ColourChooser& chooser);
    void Slider1_Scroll();
    void Slider2_Scroll();
    void Slider3_Scroll();
    void Textf_KeyPress(std::int16_t KeyAscii);

    // A colour from outside the window (pasted, dropped, picked from the screen) is shown as
    // Enter on its code shows it, and the background follows. The dialog colour stays. A value
    // that is not a colour changes nothing. The observer hears of the colour as taken.
    void ApplyColour(colour::ColourValue value);

private:
    struct Components16 {
        std::int16_t blue, green, red;
    };
    // Text4 to Text6 from the decimal components, which it returns as read; nothing where one
    // of them is not a 16-bit number.
    std::optional<Components16> WriteHexComponents();

    std::optional<std::int32_t> ReadInt32(TextField field) const;
    std::optional<std::int16_t> ReadInt16(TextField field) const;
    void WriteText(TextField field, colour::Text text);
    void WriteSlider(SliderField field, std::int16_t position);
    void WriteBackground(colour::ColourValue background);
    void ReportTaken(colour::ColourValue colour);
    void SliderScrolled(SliderField slider, TextField component);

    std::array<colour::Text, kTextFields.size()> texts_;
    std::array<std::int32_t, kSliderFields.size()> sliders_{};
    colour::ColourValue background_;
    colour::ColourValue dialogColour_ = 0;
    PanelObserver* observer_ = nullptr;
};

}  // namespace quorvel::panel
