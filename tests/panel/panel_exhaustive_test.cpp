#include <gtest/gtest.h>

#include "panel/panel.h"

namespace quorvel::panel {
namespace {

// Every colour value, shown from the dialog and then rebuilt from its components, comes back
// as itself: no colour is lost between the two routines.
class FixedChooser : public ColourChooser {
public:
    std::optional<colour::ColourValue> ChooseColour(colour::ColourValue) override { return colour; }
    colour::ColourValue colour = 0;
};

TEST(PanelExhaustiveTest, EveryColourValueSurvivesBothRoutines) {
    Panel panel{-1};
    FixedChooser chooser;
    int mismatches = 0;
    for (colour::ColourValue value = 0; value <= colour::kWhite; ++value) {
        chooser.colour = value;
        panel.Command1_Click(chooser);
        panel.UpdateFromComponents();
        const bool same = panel.Background() == value &&
                          colour::ReadInt32(panel.FieldText(TextField::Text0)) == value &&
                          panel.SliderPosition(SliderField::Slider3) == (value & 0xFF) &&
                          panel.SliderPosition(SliderField::Slider2) == ((value >> 8) & 0xFF) &&
                          panel.SliderPosition(SliderField::Slider1) == (value >> 16);
        if (!same && ++mismatches <= 10) {
            ADD_FAILURE() << "colour value " << value << " came back changed";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace quorvel::panel
