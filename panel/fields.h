#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel::panel {

// The panel's text fields, named as the window shows them.
enum class TextField {
    Text0,  // colour value, decimal
    Text1,  // blue, decimal
    Text2,  // green, decimal
    Text3,  // red, decimal
    Text4,  // blue, hexadecimal
    Text5,  // green, hexadecimal
    Text6,  // red, hexadecimal
    Textf,  // colour code, typed by the user or written by the panel
};

enum class SliderField {
    Slider1,  // blue
    Slider2,  // green
    Slider3,  // red
};

struct TextFieldInfo {
    TextField field;
    int maxTypedLength;  // what the user may type; the panel's own writes are never cut
    bool typedByUser;
};

inline constexpr std::array<TextFieldInfo, 8> kTextFields{{
    {TextField::Text0, 8, false},
    {TextField::Text1, 3, false},
    {TextField::Text2, 3, false},
    {TextField::Text3, 3, false},
    {TextField::Text4, 2, false},
    {TextField::Text5, 2, false},
    {TextField::Text6, 2, false},
    {TextField::Textf, 7, true},
}};

inline constexpr std::array<SliderField, 3> kSliderFields{
    SliderField::Slider1, SliderField::Slider2, SliderField::Slider3};

// A field's place in the tables above, and in any array kept per field.
constexpr std::size_t IndexOf(TextField field) {
    return static_cast<std::size_t>(field);
}
constexpr std::size_t IndexOf(SliderField field) {
    return static_cast<std::size_t>(field);
}

constexpr const TextFieldInfo& InfoOf(TextField field) {
    return kTextFields[IndexOf(field)];
}

inline constexpr std::u16string_view kInitialText = u"0";
inline constexpr std::int32_t kSliderMinimum = 0;
inline constexpr std::int32_t kSliderMaximum = 255;

}  // namespace quorvel::panel
