#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <variant>

#include "panel/panel.h"
#include "panel_model.h"

// Any sequence of user input keeps every view on one colour. The expected views come from a
// model that goes straight from red, green and blue to the texts, written apart from the
// panel's own arithmetic.
namespace quorvel::panel {
namespace {

using colour::ColourValue;
using colour::Text;

constexpr ColourValue kStartBackground = 0xD4D0C8;

struct MoveSlider {
    SliderField field;
    std::int32_t position;
};
struct TypeAndPress {
    Text text;
    std::int16_t key;
};
struct UseDialog {
    std::optional<ColourValue> confirmed;  // nothing: cancelled
};
using Input = std::variant<MoveSlider, TypeAndPress, UseDialog>;

void showValue(const Input& input, std::ostream& out) {
    if (const auto* move = std::get_if<MoveSlider>(&input)) {
        out << "move Slider" << static_cast<int>(move->field) + 1 << " to " << move->position;
    } else if (const auto* type = std::get_if<TypeAndPress>(&input)) {
        out << "type";
        for (const char16_t c : type->text) {
            out << " U+" << std::hex << static_cast<int>(c) << std::dec;
        }
        out << " then key " << type->key;
    } else {
        const auto& dialog = std::get<UseDialog>(input);
        out << (dialog.confirmed ? "confirm " + std::to_string(*dialog.confirmed) : "cancel");
    }
}

void Apply(const Input& input, Panel& panel, PanelModel& model) {
    if (const auto* move = std::get_if<MoveSlider>(&input)) {
        MoveSliderAsUser(panel, move->field, move->position);
        model.MoveSlider(move->field, move->position);
    } else if (const auto* type = std::get_if<TypeAndPress>(&input)) {
        panel.SetTypedCode(type->text);
        panel.Textf_KeyPress(type->key);
        model.TypeAndPress(type->text, type->key);
    } else {
        const auto& dialog = std::get<UseDialog>(input);
        ScriptedChooser chooser;
        if (dialog.confirmed) {
            chooser.Confirm(*dialog.confirmed);
        } else {
            chooser.Cancel();
        }
        panel.Command1_Click(chooser);
        RC_ASSERT(chooser.openedOn() == std::vector<ColourValue>{model.DialogColour()});
        if (dialog.confirmed) {
            model.ConfirmInDialog(*dialog.confirmed);
        }
    }
}

rc::Gen<char16_t> CodeCharacter() {
    return rc::gen::element<char16_t>(u'0', u'5', u'9', u'a', u'c', u'f', u'A', u'D', u'F', u'０',
                                      u'９', u'Ａ', u'Ｆ', u'ａ', u'ｆ');
}

rc::Gen<char16_t> AnyCharacter() {
    return rc::gen::weightedOneOf<char16_t>({
        {4, CodeCharacter()},
        {1, rc::gen::element<char16_t>(u'#', u' ', u'G', u'g', u'/', u':', u'@', u'`', u'Ｇ', u'\t',
                                       u'\r', u'\0', 0xD83D, 0xDE00)},
        {1, rc::gen::arbitrary<char16_t>()},
    });
}

rc::Gen<Input> AnyInput() {
    const auto position = rc::gen::inRange(0, 256);
    const auto colour = rc::gen::inRange(0, 0x1000000);
    const auto key = rc::gen::weightedOneOf<std::int16_t>(
        {{5, rc::gen::just<std::int16_t>(13)}, {1, rc::gen::arbitrary<std::int16_t>()}});
    const auto text = rc::gen::weightedOneOf<Text>({
        {3, rc::gen::container<Text>(6, CodeCharacter())},
        {2, rc::gen::resize(10, rc::gen::container<Text>(AnyCharacter()))},
    });
    return rc::gen::oneOf(
        rc::gen::construct<Input>(rc::gen::construct<MoveSlider>(
            rc::gen::element(SliderField::Slider1, SliderField::Slider2, SliderField::Slider3),
            position)),
        rc::gen::construct<Input>(rc::gen::construct<TypeAndPress>(text, key)),
        rc::gen::construct<Input>(
            rc::gen::construct<UseDialog>(rc::gen::weightedOneOf<std::optional<ColourValue>>({
                {3, rc::gen::cast<std::optional<ColourValue>>(colour)},
                {1, rc::gen::just<std::optional<ColourValue>>(std::nullopt)},
            }))));
}

RC_GTEST_PROP(PanelPropertyTest, EveryViewShowsOneColourAfterAnyInput, ()) {
    const auto inputs = *rc::gen::container<std::vector<Input>>(AnyInput());
    Panel panel{kStartBackground};
    PanelModel model{kStartBackground};
    for (const Input& input : inputs) {
        Apply(input, panel, model);
        RC_ASSERT(PanelState::Of(panel) == model.Expected());
    }
}

}  // namespace
}  // namespace quorvel::panel
