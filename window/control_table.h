#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "panel/fields.h"

namespace quorvel::window {

enum class ControlKind { TextBox, Button, Label, Slider };
enum class Alignment { Left, Centre, Right, None };
enum class FontRole { Field, Letter, Row, None };

// What a control shows of the panel: a text field, a slider, or nothing (captions).
using Binding = std::variant<std::monostate, panel::TextField, panel::SliderField>;

// One row of the window's design. Positions are in twips from the client area's top left.
// A text field's length limit and whether the user may type into it come from the panel.
struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view caption;  // UTF-8; a text box and a slider show their panel field instead
    Alignment alignment;
    FontRole font;
    bool greyBackground;
    int tabIndex;
    Binding binding;
    std::string_view accessibleName;  // empty: the caption says it
};

// The captions form two arrays, Label1 and Label2; a caption's index is part of its name.
inline constexpr auto kControls = [] {
    using enum ControlKind;
    using enum Alignment;
    using F = FontRole;
    using panel::SliderField;
    using panel::TextField;
    return std::array<ControlSpec, 20>{{
        // clang-format off
        // name        kind        left   top  width height caption     align   font      grey  tab binding              accessible name
        {"Text0",      TextBox,     120,  120,  855,  270, "",         Right,  F::Field,  false,  7, TextField::Text0,    "色の値（10進）"},
        {"Command1",   Button,     1080,  120,  735,  255, "色決め",   Centre, F::Field,  false,  0, {},                  ""},
        {"Textf",      TextBox,     120,  480,  855,  270, "",         Right,  F::Field,  false, 19, TextField::Textf,    "カラーコード（16進6桁）"},
        {"Label1(0)",  Label,       480,  840,  255,  255, "R",        Left,   F::Letter, true,   8, {},                  "赤"},
        {"Label1(2)",  Label,       960,  840,  255,  255, "G",        Left,   F::Letter, true,  10, {},                  "緑"},
        {"Label1(1)",  Label,      1440,  840,  255,  255, "B",        Left,   F::Letter, true,   9, {},                  "青"},
        {"Label2(0)",  Label,         0, 1200,  495,  255, "１０進",   Centre, F::Row,    true,  11, {},                  ""},
        {"Text3",      TextBox,     480, 1200,  375,  270, "",         Right,  F::Field,  false, 20, TextField::Text3,    "赤（10進）"},
        {"Text2",      TextBox,     960, 1200,  375,  270, "",         Right,  F::Field,  false,  2, TextField::Text2,    "緑（10進）"},
        {"Text1",      TextBox,    1440, 1200,  375,  270, "",         Right,  F::Field,  false,  1, TextField::Text1,    "青（10進）"},
        {"Label2(1)",  Label,         0, 1560,  495,  255, "１６進",   Centre, F::Row,    true,  12, {},                  ""},
        {"Text6",      TextBox,     480, 1560,  375,  270, "",         Right,  F::Field,  false,  6, TextField::Text6,    "赤（16進）"},
        {"Text5",      TextBox,     960, 1560,  375,  270, "",         Right,  F::Field,  false,  5, TextField::Text5,    "緑（16進）"},
        {"Text4",      TextBox,    1440, 1560,  375,  270, "",         Right,  F::Field,  false,  4, TextField::Text4,    "青（16進）"},
        {"Label1(5)",  Label,         0, 1920,  255,  255, "R",        Left,   F::Letter, true,  18, {},                  "赤"},
        {"Slider3",    Slider,      240, 1920, 1575,  255, "",         None,   F::None,   false, 15, SliderField::Slider3, "赤のスライダー"},
        {"Label1(3)",  Label,         0, 2280,  255,  255, "G",        Left,   F::Letter, true,  16, {},                  "緑"},
        {"Slider2",    Slider,      240, 2280, 1575,  255, "",         None,   F::None,   false, 14, SliderField::Slider2, "緑のスライダー"},
        {"Label1(4)",  Label,         0, 2640,  255,  255, "B",        Left,   F::Letter, true,  17, {},                  "青"},
        {"Slider1",    Slider,      240, 2640, 1575,  255, "",         None,   F::None,   false, 13, SliderField::Slider1, "青のスライダー"},
        // clang-format on
    }};
}();

// The window's client area, in twips.
inline constexpr int kClientWidth = 1845;
inline constexpr int kClientHeight = 2925;

}  // namespace quorvel::window
