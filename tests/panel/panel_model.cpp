#include "panel_model.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace quorvel::panel {

namespace {

colour::Text Format(const char* format, int value) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    return colour::Text(buffer, buffer + length);
}

int DigitOf(char16_t c) {
    if (c >= u'０' && c <= u'ｆ') {
        c = static_cast<char16_t>(c - 0xFEE0);
    }
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

}  // namespace

PanelState PanelModel::Expected() const {
    PanelState state;
    state[TextField::Text0] = Format("%d", Value());
    state[TextField::Text3] = Format("%d", red_);
    state[TextField::Text2] = Format("%d", green_);
    state[TextField::Text1] = Format("%d", blue_);
    state[TextField::Text6] = Format("%X", red_);
    state[TextField::Text5] = Format("%X", green_);
    state[TextField::Text4] = Format("%X", blue_);
    state[TextField::Textf] = code_;
    state[SliderField::Slider3] = red_;
    state[SliderField::Slider2] = green_;
    state[SliderField::Slider1] = blue_;
    state.background = background_;
    state.dialogColour = dialogColour_;
    return state;
}

void PanelModel::MoveSlider(SliderField field, std::int32_t position) {
    const int value = std::clamp(position, 0, 255);
    switch (field) {
        case SliderField::Slider1: Show(red_, green_, value); break;
        case SliderField::Slider2: Show(red_, value, blue_); break;
        case SliderField::Slider3: Show(value, green_, blue_); break;
    }
}

void PanelModel::TypeAndPress(const colour::Text& text, std::int16_t key) {
    code_ = text.substr(0, 7);
    if (key != 13 || code_.size() != 6) {
        return;
    }
    int digits[6];
    for (std::size_t i = 0; i < 6; ++i) {
        digits[i] = DigitOf(code_[i]);
        if (digits[i] < 0) {
            return;
        }
    }
    Show(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

void PanelModel::ConfirmInDialog(colour::ColourValue colour) {
    dialogColour_ = colour;
    Apply(colour);
}

void PanelModel::Apply(colour::ColourValue colour) {
    if (colour >= 0 && colour <= 0xFFFFFF) {
        Show(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16);
    }
}

void PanelModel::RebuildFromDecimal() {
    const colour::ColourValue background = background_;
    Show(red_, green_, blue_);
    background_ = background;
}

void PanelModel::RebuildFromComponents() {
    Show(red_, green_, blue_);
}

void PanelModel::Show(int red, int green, int blue) {
    red_ = red, green_ = green, blue_ = blue;
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", red, green, blue);
    code_ = colour::Text(buffer, buffer + 6);
    background_ = Value();
}

}  // namespace quorvel::panel
