/*
 * Turns the user's input into field writes and rebuilds the other fields from the one written.
 * Each handler writes a single source: Text0, the decimal colour value, for the chooser, Enter and
 * ApplyColour, or one decimal component for a slider. UpdateFromDecimal fans Text0 out to the
 * components, hex texts, code and sliders. UpdateFromComponents fans the three components out to
 * the hex texts, Text0, the code and the background. Every change goes through WriteText,
 * WriteSlider or WriteBackground, which skip unchanged values and tell the observer of the rest. A
 * failed read stops a routine there, leaving later fields as they were.
 */
#include "panel/panel.h"

#include <algorithm>
#include <utility>

#include "colour/hex_code.h"

namespace quorvel::panel {

using colour::ColourValue;
using colour::DecimalText;
using colour::HexText16;

namespace {

// The KeyAscii that Enter delivers, the ASCII carriage return.
constexpr std::int16_t kEnter = 13;

}  // namespace

Panel::Panel(ColourValue background) : background_(background) {
    // Every text field starts as kInitialText, every slider at zero, and the dialog colour at 0.
    texts_.fill(colour::Text(kInitialText));
}

// Nothing when Text0 does not read as a 32-bit number or holds no colour value.
std::optional<ColourValue> Panel::ShownColour() const {
    const auto value = ReadInt32(TextField::Text0);
    if (!value || !colour::IsColourValue(*value)) {
        return std::nullopt;
    }
    return value;
}

// The user's text is cut to Textf's typed limit, so nine typed characters keep the first seven;
// shorter text is kept whole.
void Panel::SetTypedCode(colour::TextView text) {
    const auto limit = static_cast<std::size_t>(InfoOf(TextField::Textf).maxTypedLength);
    texts_[IndexOf(TextField::Textf)] = colour::Text(text.substr(0, limit));
}

void Panel::SetMovedSliderPosition(SliderField field, std::int32_t position) {
    // A position of 300 is kept as 255 and one of -4 as 0.
    sliders_[IndexOf(field)] = std::clamp(position, kSliderMinimum, kSliderMaximum);
}

// Every number is read back from the text just written, so the fields can never disagree
// with what the routine computed from them.
void Panel::UpdateFromDecimal() {
    const auto value = ReadInt32(TextField::Text0);
    if (!value) {
        return;
    }
    WriteText(TextField::Text1, DecimalText(colour::BlueOf(*value)));
    const auto blue = ReadInt32(TextField::Text1);
    if (!blue) {
        return;
    }
    // Green and red come from the value together with the blue read back, not the blue computed
    // above.
    const auto remainder = colour::GreenRedRemainder(*value, *blue);
    if (!remainder) {
        return;
    }
    WriteText(TextField::Text2, DecimalText(colour::GreenOf(*remainder)));
    WriteText(TextField::Text3, DecimalText(colour::RedOf(*remainder)));

    // The hex texts come from the decimal components just written, and the numbers it returns feed
    // both the code and the sliders.
    const auto components = WriteHexComponents();
    if (!components) {
        return;
    }
    // This takes red, green, blue, the reverse of ColourFromComponents' order.
    const auto web =
        colour::WebValueFromComponents(components->red, components->green, components->blue);
    if (!web) {
        return;
    }
    WriteText(TextField::Textf, colour::CodeText(*web));

    // The background is not written here, so callers that change the colour set it before calling.
    WriteSlider(SliderField::Slider1, components->blue);
    WriteSlider(SliderField::Slider2, components->green);
    WriteSlider(SliderField::Slider3, components->red);
}

void Panel::UpdateFromComponents() {
    const auto blue = ReadInt32(TextField::Text1);
    const auto green = ReadInt32(TextField::Text2);
    const auto red = ReadInt32(TextField::Text3);
    if (!blue || !green || !red) {
        return;
    }
    // Both results are computed before any write, so one unusable component leaves every field
    // unchanged.
    const auto value = colour::ColourFromComponents(*blue, *green, *red);
    const auto web = colour::WebValueFromComponents(*red, *green, *blue);
    if (!value || !web) {
        return;
    }

    // The sliders are not written: a slider scroll, which calls this, has already placed them.
    if (!WriteHexComponents()) {
        return;
    }
    WriteText(TextField::Text0, DecimalText(*value));
    WriteText(TextField::Textf, colour::CodeText(*web));

    // The background follows the value just written and read back from Text0.
    if (const auto background = ReadInt32(TextField::Text0)) {
        WriteBackground(*background);
    }
}

void Panel::Command1_Click(ColourChooser& chooser) {
    // A chooser that fails in any way ends the click silently, like a cancel; nothing may
    // escape into the toolkit's event loop.
    std::optional<ColourValue> picked;
    try {
        // The chooser opens on the last colour confirmed in it, 0 until the first.
        picked = chooser.ChooseColour(dialogColour_);
    } catch (...) {
        return;
    }
    if (!picked || !colour::IsColourValue(*picked)) {
        return;
    }
    dialogColour_ = *picked;
    WriteText(TextField::Text0, DecimalText(*picked));
    const auto value = ReadInt32(TextField::Text0);
    if (!value) {
        return;
    }
    WriteBackground(*value);
    UpdateFromDecimal();
    // Reported last, so that the observer sees every field already showing the colour.
    ReportTaken(*value);
}

void Panel::Slider1_Scroll() {
    SliderScrolled(SliderField::Slider1, TextField::Text1);
}
void Panel::Slider2_Scroll() {
    SliderScrolled(SliderField::Slider2, TextField::Text2);
}
void Panel::Slider3_Scroll() {
    SliderScrolled(SliderField::Slider3, TextField::Text3);
}

// The position comes from SetMovedSliderPosition, which must have run first; Slider1 feeds Text1
// (blue), Slider2 Text2, Slider3 Text3.
void Panel::SliderScrolled(SliderField slider, TextField component) {
    WriteText(component, DecimalText(SliderPosition(slider)));
    UpdateFromComponents();
}

// Only Enter on a complete colour code applies it; any other key, or a text that is not a
// code, leaves every field as it is so that the user can go on editing.
void Panel::Textf_KeyPress(std::int16_t KeyAscii) {
    if (KeyAscii != kEnter) {
        return;
    }
    if (const auto value = colour::ColourOfCode(FieldText(TextField::Textf))) {
        ApplyColour(*value);
    }
}

void Panel::ApplyColour(ColourValue value) {
    if (!colour::IsColourValue(value)) {
        return;
    }
    WriteText(TextField::Text0, DecimalText(value));
    const auto written = ReadInt32(TextField::Text0);
    if (!written) {
        return;
    }
    WriteBackground(*written);
    UpdateFromDecimal();
    ReportTaken(*written);
}

// The components are read as 16-bit numbers; if any read fails, no hex text is written.
std::optional<Panel::Components16> Panel::WriteHexComponents() {
    const auto blue = ReadInt16(TextField::Text1);
    const auto green = ReadInt16(TextField::Text2);
    const auto red = ReadInt16(TextField::Text3);
    if (!blue || !green || !red) {
        return std::nullopt;
    }
    WriteText(TextField::Text4, HexText16(*blue));
    WriteText(TextField::Text5, HexText16(*green));
    WriteText(TextField::Text6, HexText16(*red));
    return Components16{*blue, *green, *red};
}

void Panel::ReportTaken(ColourValue colour) {
    if (observer_ != nullptr) {
        observer_->ColourTaken(colour);
    }
}

std::optional<std::int32_t> Panel::ReadInt32(TextField field) const {
    return colour::ReadInt32(FieldText(field));
}

std::optional<std::int16_t> Panel::ReadInt16(TextField field) const {
    return colour::ReadInt16(FieldText(field));
}

// Writing the text a field already holds neither stores nor reports anything, so an update that
// changes one component reports only the fields that differ.
void Panel::WriteText(TextField field, colour::Text text) {
    auto& stored = texts_[IndexOf(field)];
    if (stored == text) {
        return;
    }
    stored = std::move(text);
    if (observer_ != nullptr) {
        observer_->TextWritten(field, stored);
    }
}

void Panel::WriteSlider(SliderField field, std::int16_t position) {
    // The 16-bit position is widened before clamping, so 300 becomes 255 and -5 becomes 0.
    const std::int32_t clamped = std::clamp<std::int32_t>(position, kSliderMinimum, kSliderMaximum);
    auto& stored = sliders_[IndexOf(field)];
    if (stored == clamped) {
        return;
    }
    stored = clamped;
    if (observer_ != nullptr) {
        observer_->SliderWritten(field, stored);
    }
}

void Panel::WriteBackground(ColourValue background) {
    if (background_ == background) {
        return;
    }
    background_ = background;
    if (observer_ != nullptr) {
        observer_->BackgroundWritten(background_);
    }
}

}  // namespace quorvel::panel
