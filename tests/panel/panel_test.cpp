/*
 * Tests the colour panel through its handlers: the chooser button, the three sliders, Enter in the
 * code field, ApplyColour, and the notices sent to an observer. Each test uses a fixture holding a
 * panel on kStartBackground and a ScriptedChooser, and feeds it input as a user would. Results are
 * compared as whole PanelState values, built by Showing from one Shown row. A colour value packs
 * blue*65536 + green*256 + red, while the code text reads red, green, blue as two hex digits each.
 */
#include "panel/panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "panel_state.h"

namespace quorvel::panel {
namespace {

using colour::ColourValue;
using colour::Text;

// The menu-text colour a window would hand over; any colour no input produces first.
constexpr ColourValue kStartBackground = 0x123456;

// Carriage return, the only key in these tests that makes Textf_KeyPress take the typed code.
constexpr std::int16_t kEnter = 13;

// What every view shows for one colour, written out as the user reads it.
struct Shown {
    Text text0, red, green, blue, redHex, greenHex, blueHex, code;
    std::int32_t redSlider, greenSlider, blueSlider;
};

// Each component goes to three fields: red to Text3, Text6 and Slider3; green to Text2, Text5 and
// Slider2; blue to Text1, Text4 and Slider1. Text0 holds the decimal value and Textf the six-digit
// code.
PanelState Showing(const Shown& shown, ColourValue background, ColourValue dialogColour) {
    PanelState state;
    state[TextField::Text0] = shown.text0;
    state[TextField::Text3] = shown.red;
    state[TextField::Text2] = shown.green;
    state[TextField::Text1] = shown.blue;
    state[TextField::Text6] = shown.redHex;
    state[TextField::Text5] = shown.greenHex;
    state[TextField::Text4] = shown.blueHex;
    state[TextField::Textf] = shown.code;
    state[SliderField::Slider3] = shown.redSlider;
    state[SliderField::Slider2] = shown.greenSlider;
    state[SliderField::Slider1] = shown.blueSlider;
    state.background = background;
    state.dialogColour = dialogColour;
    return state;
}

// Records what the panel reports, as a window mirroring it would see it.
class CountingObserver : public PanelObserver {
public:
    // Only counts calls, so tests can assert how many notices of each kind a step produced.
    void TextWritten(TextField, const Text&) override { ++texts; }
    void SliderWritten(SliderField, std::int32_t) override { ++sliders; }
    void BackgroundWritten(ColourValue) override { ++backgrounds; }
    int texts = 0, sliders = 0, backgrounds = 0;
};

class PanelTest : public ::testing::Test {
protected:
    PanelState State() const { return PanelState::Of(panel); }

    void TypeCode(std::u16string_view text, std::int16_t key = kEnter) {
        panel.SetTypedCode(text);
        panel.Textf_KeyPress(key);
    }

    void MoveSlider(SliderField field, std::int32_t position) {
        MoveSliderAsUser(panel, field, position);
    }

    void Pick(ColourValue colour) {
        chooser.Confirm(colour);
        panel.Command1_Click(chooser);
    }

    // Every test starts from this panel, whose texts all show 0 and whose sliders and dialog
    // colour are 0.
    Panel panel{kStartBackground};
    ScriptedChooser chooser;
};

TEST_F(PanelTest, StartsWithZeroEverywhereOnTheGivenBackground) {
    PanelState expected;
    expected.texts.fill(u"0");
    expected.background = kStartBackground;
    EXPECT_EQ(State(), expected);
}

// Both routines show a colour the same way, whether it came in as one value or as components.
struct RoutineRow {
    int red, green, blue;
    Shown shown;
};

// For {255, 128, 0} the value is 128*256 + 255 = 33023 and the code is FF8000. Hex texts drop
// leading zeros (F, 0), but the code pads each component to two digits (0F00FF).
const RoutineRow kRoutineRows[] = {
    // clang-format off
    {18, 52, 86, {u"5649426", u"18", u"52", u"86", u"12", u"34", u"56", u"123456", 18, 52, 86}},
    {255, 128, 0, {u"33023", u"255", u"128", u"0", u"FF", u"80", u"0", u"FF8000", 255, 128, 0}},
    {0, 0, 255, {u"16711680", u"0", u"0", u"255", u"0", u"0", u"FF", u"0000FF", 0, 0, 255}},
    {15, 0, 255, {u"16711695", u"15", u"0", u"255", u"F", u"0", u"FF", u"0F00FF", 15, 0, 255}},
    {10, 11, 12, {u"789258", u"10", u"11", u"12", u"A", u"B", u"C", u"0A0B0C", 10, 11, 12}},
    {255, 0, 0, {u"255", u"255", u"0", u"0", u"FF", u"0", u"0", u"FF0000", 255, 0, 0}},
    {255, 255, 255,
     {u"16777215", u"255", u"255", u"255", u"FF", u"FF", u"FF", u"FFFFFF", 255, 255, 255}},
    // clang-format on
};

TEST_F(PanelTest, UpdateFromDecimalShowsTheDialogsColour) {
    for (const auto& row : kRoutineRows) {
        Panel fresh{kStartBackground};
        // A fresh panel per row, because the chooser's answer becomes both the shown colour and
        // the dialog colour.
        const ColourValue colour = row.blue * 65536 + row.green * 256 + row.red;
        chooser.Confirm(colour);
        fresh.Command1_Click(chooser);
        EXPECT_EQ(PanelState::Of(fresh), Showing(row.shown, colour, colour));
    }
}

TEST_F(PanelTest, UpdateFromComponentsShowsTheSlidersColour) {
    for (const auto& row : kRoutineRows) {
        // The fixture panel is reused across rows, so each row sets all three sliders. The dialog
        // colour stays 0 because nothing was picked.
        MoveSlider(SliderField::Slider3, row.red);
        MoveSlider(SliderField::Slider2, row.green);
        MoveSlider(SliderField::Slider1, row.blue);
        const ColourValue colour = row.blue * 65536 + row.green * 256 + row.red;
        EXPECT_EQ(State(), Showing(row.shown, colour, 0));
    }
}

TEST_F(PanelTest, UpdateFromDecimalOnTheStartValueLeavesTheBackground) {
    CountingObserver observer;
    panel.SetObserver(&observer);
    // Nothing has changed, so no background is written. kStartBackground stays even though colour
    // 0 is shown.
    panel.UpdateFromDecimal();
    EXPECT_EQ(State(), Showing({u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"000000", 0, 0, 0},
                               kStartBackground, 0));
    EXPECT_EQ(observer.backgrounds, 0);
}

TEST_F(PanelTest, MovingASliderKeepsTheOtherComponentsAndNeverMovesASlider) {
    // 200 is red only. After green moves to 128 the value is 128*256 + 200 = 32968 (C88000). The
    // dialog colour stays 200, and no slider is written back because the user moved it.
    Pick(200);  // red 200, green 0, blue 0
    CountingObserver observer;
    panel.SetObserver(&observer);
    MoveSlider(SliderField::Slider2, 128);
    EXPECT_EQ(State(),
              Showing({u"32968", u"200", u"128", u"0", u"C8", u"80", u"0", u"C88000", 200, 128, 0},
                      32968, 200));
    EXPECT_EQ(observer.sliders, 0);
    EXPECT_EQ(observer.backgrounds, 1);
}

TEST_F(PanelTest, EnterOnACodeShowsItsColourEverywhere) {
    const Shown orange{u"33023", u"255", u"128", u"0", u"FF", u"80", u"0", u"FF8000", 255, 128, 0};
    // Lower case, mixed case and full-width characters all read as the same code.
    for (const std::u16string_view code : {u"FF8000", u"ff8000", u"Ff8000", u"ＦＦ８０００"}) {
        Panel fresh{kStartBackground};
        fresh.SetTypedCode(code);
        fresh.Textf_KeyPress(kEnter);
        EXPECT_EQ(PanelState::Of(fresh), Showing(orange, 33023, 0));
    }
    TypeCode(u"0A0B0C");
    EXPECT_EQ(State(),
              Showing({u"789258", u"10", u"11", u"12", u"A", u"B", u"C", u"0A0B0C", 10, 11, 12},
                      789258, 0));
}

TEST_F(PanelTest, InputThatIsNotACodeChangesNothingButTheTypedText) {
    // The rows cover wrong lengths, a leading #, non-hex digits, a space, empty text, and keys
    // other than 13 (including 13+256 and -13). None of them may change the shown colour or send
    // any notice; only Textf keeps what was typed.
    Pick(0x0C0B0A);
    const struct {
        std::u16string_view typed;
        std::int16_t key;
    } rows[] = {
        // clang-format off
        {u"FF800", kEnter},   {u"FF80000", kEnter}, {u"#FF8000", kEnter}, {u"GG0000", kEnter},
        {u"FF 800", kEnter},  {u"", kEnter},        {u"FF8000", 'a'},     {u"FF8000", 10},
        {u"FF8000", 0},       {u"FF8000", 8},       {u"FF8000", -13},     {u"FF8000", 13 + 256},
        // clang-format on
    };
    for (const auto& row : rows) {
        // Taken again for each row, because Textf still holds the previous row's typed text.
        PanelState expected = State();
        expected[TextField::Textf] = Text(row.typed);
        CountingObserver observer;
        panel.SetObserver(&observer);
        TypeCode(row.typed, row.key);
        EXPECT_EQ(State(), expected) << "key " << row.key;
        EXPECT_EQ(observer.texts + observer.sliders + observer.backgrounds, 0);
    }
}

TEST_F(PanelTest, TypedTextIsCutAtTheFieldsLimit) {
    // Twelve characters are cut to the first seven.
    panel.SetTypedCode(u"FF8000FF8000");
    EXPECT_EQ(panel.FieldText(TextField::Textf), u"FF8000F");
}

TEST_F(PanelTest, CancelOrFailureInTheDialogChangesNothing) {
    Pick(0x0080FF);
    MoveSlider(SliderField::Slider1, 40);
    const PanelState before = State();
    chooser.Cancel();
    panel.Command1_Click(chooser);
    chooser.Fail();
    panel.Command1_Click(chooser);
    // 0x1000000 is one past 0xFFFFFF, and -1 is below 0. The panel treats both like a cancel.
    chooser.Confirm(0x1000000);  // not a colour: the chooser broke its word
    panel.Command1_Click(chooser);
    chooser.Confirm(-1);
    panel.Command1_Click(chooser);
    EXPECT_EQ(State(), before);
    // The first pick opened on 0, the start value. Every later opening is on 0x0080FF, because
    // moving a slider does not change the dialog colour.
    EXPECT_EQ(chooser.openedOn(),
              (std::vector<ColourValue>{0, 0x0080FF, 0x0080FF, 0x0080FF, 0x0080FF}));
}

TEST_F(PanelTest, DialogReopensOnItsLastPickNotOnTheColourShown) {
    Pick(0x00FF00);
    MoveSlider(SliderField::Slider3, 99);
    TypeCode(u"123456");
    Pick(0x00FF00);
    // The second opening uses the last pick, 0x00FF00, not the colour that the slider and the
    // typed code left shown.
    EXPECT_EQ(chooser.openedOn(), (std::vector<ColourValue>{0, 0x00FF00}));
}

TEST_F(PanelTest, AnAppliedColourShowsAsEnterOnItsCodeDoesAndLeavesTheDialogColour) {
    Pick(0x00FF00);
    Panel typed{kStartBackground};
    for (const auto& row : kRoutineRows) {
        const ColourValue colour = row.blue * 65536 + row.green * 256 + row.red;
        panel.ApplyColour(colour);
        typed.SetTypedCode(row.shown.code);
        typed.Textf_KeyPress(kEnter);
        // ApplyColour changes what is shown but keeps the dialog colour from the last pick.
        EXPECT_EQ(State(), Showing(row.shown, colour, 0x00FF00));
        EXPECT_EQ(State().texts, PanelState::Of(typed).texts);
    }
    Pick(0x00FF00);
    EXPECT_EQ(chooser.openedOn(), (std::vector<ColourValue>{0, 0x00FF00}));
}

TEST_F(PanelTest, ApplyingWhatIsNotAColourChangesNothing) {
    Pick(0x123456);
    const PanelState before = State();
    CountingObserver observer;
    panel.SetObserver(&observer);
    // Each value lies outside 0 to 0xFFFFFF, including both int32 extremes.
    for (const ColourValue value : {-1, 0x1000000, INT32_MIN, INT32_MAX}) {
        panel.ApplyColour(value);
    }
    EXPECT_EQ(State(), before);
    EXPECT_EQ(observer.texts + observer.sliders + observer.backgrounds, 0);
}

TEST_F(PanelTest, ReportsOnlyWhatChanged) {
    Pick(0x0080FF);
    CountingObserver observer;
    panel.SetObserver(&observer);
    // Picking the same colour again sends no notices.
    Pick(0x0080FF);
    EXPECT_EQ(observer.texts + observer.sliders + observer.backgrounds, 0);
    // 0x0080FF to 0x0081FF moves green from 128 to 129. That changes four texts (green decimal,
    // green hex, Text0 and the code), one slider (Slider2) and the background.
    Pick(0x0081FF);  // green 129: its two texts, the value, the code and one slider
    EXPECT_EQ(observer.texts, 4);
    EXPECT_EQ(observer.sliders, 1);
    EXPECT_EQ(observer.backgrounds, 1);
}

}  // namespace
}  // namespace quorvel::panel
