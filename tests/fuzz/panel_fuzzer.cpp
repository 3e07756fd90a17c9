// libFuzzer target over the panel: the input bytes are read as a sequence of user inputs and
// routine calls, and after each one every view must agree with the model of what the user
// expects. A disagreement aborts with both states printed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "colour/notation.h"
#include "panel/panel.h"
#include "panel_model.h"

namespace {

using namespace quorvel;
using colour::ColourValue;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return position_ >= size_; }
    std::uint8_t Byte() { return Empty() ? 0 : data_[position_++]; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::uint32_t Long() { return Word() | static_cast<std::uint32_t>(Word()) << 16; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// A chooser whose answer the input decides, including the answers a broken one might give.
class FuzzedChooser : public panel::ColourChooser {
public:
    enum Answer { Confirm, ConfirmOutOfRange, Cancel, Throw };
    FuzzedChooser(Answer answer, std::uint32_t colour) : answer_(answer), colour_(colour) {}

    std::optional<ColourValue> ChooseColour(ColourValue) override {
        switch (answer_) {
            case Confirm: return static_cast<ColourValue>(colour_ & 0xFFFFFF);
            case ConfirmOutOfRange: return static_cast<ColourValue>(colour_ | 0x1000000);
            case Cancel: return std::nullopt;
            case Throw: break;
        }
        throw std::runtime_error("dialog failed");
    }

private:
    Answer answer_;
    std::uint32_t colour_;
};

constexpr ColourValue kStartBackground = 0x102030;

// A pasted text: mostly pieces that colour notations are made of, so that the reader's near
// misses come up often, and now and then any UTF-16 unit.
colour::Text PastedText(Bytes& bytes) {
    static constexpr std::u16string_view kPieces[] = {
        u"0",           u"1",
        u"2",           u"3",
        u"4",           u"5",
        u"6",           u"7",
        u"8",           u"9",
        u"a",           u"b",
        u"c",           u"d",
        u"e",           u"f",
        u"A",           u"B",
        u"C",           u"D",
        u"E",           u"F",
        u"#",           u"(",
        u")",           u",",
        u" ",           u"\t",
        u"\n",          u"-",
        u"+",           u".",
        u"%",           u"/",
        u"x",           u"\u3000",
        u"\uFF10",      u"\uFF21",
        u"rgb(",        u"RGBA(",
        u"hsl(",        u"hsla(",
        u"hwb(",        u"none",
        u"deg",         u"grad",
        u"rad",         u"Turn",
        u"steelblue",   u"rebeccapurple",
        u"transparent", u"1e999",
        u"100%",        u"0.999",
        u" / ",         u"lab(",
        u"lch(",        u"oklab(",
        u"oklch(",      u"color(",
        u"srgb ",       u"display-p3 ",
        u"a98-rgb ",    u"prophoto-rgb ",
        u"rec2020 ",    u"srgb-linear ",
        u"xyz ",        u"xyz-d50 ",
        u"hsv(",        u"cmyk(",
        u"0.4",         u"125",
        u"-0.3",        u"1.5",
        u"e-3",
    };
    colour::Text text;
    for (int count = bytes.Byte() % 40; count > 0; --count) {
        const std::uint8_t pick = bytes.Byte();
        if (pick < 0xF0) {
            text += kPieces[pick % std::size(kPieces)];
        } else {
            text += static_cast<char16_t>(bytes.Word());
        }
    }
    return text;
}

std::int32_t Drift(ColourValue a, ColourValue b) {
    const auto x = *colour::ComponentsOf(a), y = *colour::ComponentsOf(b);
    return std::max(
        {std::abs(x.red - y.red), std::abs(x.green - y.green), std::abs(x.blue - y.blue)});
}

// Whatever the reader takes for a colour must come back from every notation that is read back:
// as the same colour, or from one written in whole numbers (hsl, hsv, cmyk) within its drift.
void CheckReadBack(ColourValue value) {
    for (const colour::Notation notation : colour::kNotations) {
        const auto drift = colour::NotationReadBackDrift(notation);
        if (!drift) {
            continue;  // written, never read: the decimal value and the names
        }
        const colour::Text written = colour::NotationText(notation, value);
        const auto back = colour::ColourOfNotation(written);
        if (!back || Drift(*back, value) > *drift) {
            std::cerr << "colour " << value << " written as " << colour::NotationWord(notation)
                      << " does not read back\n";
            std::abort();
        }
    }
}

void Check(const panel::Panel& panel, const panel::PanelModel& model) {
    const panel::PanelState shown = panel::PanelState::Of(panel);
    const panel::PanelState expected = model.Expected();
    if (shown == expected) {
        return;
    }
    std::cerr << "shown:    ";
    PrintTo(shown, &std::cerr);
    std::cerr << "\nexpected: ";
    PrintTo(expected, &std::cerr);
    std::cerr << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    panel::Panel panel{kStartBackground};
    panel::PanelModel model{kStartBackground};
    while (!bytes.Empty()) {
        switch (bytes.Byte() % 7) {
            case 0: {
                const auto field = static_cast<panel::SliderField>(bytes.Byte() % 3);
                const auto position = static_cast<std::int16_t>(bytes.Word());
                panel::MoveSliderAsUser(panel, field, position);
                model.MoveSlider(field, position);
                break;
            }
            case 1: {
                colour::Text text(bytes.Byte() % 12, u'\0');
                for (char16_t& c : text) {
                    c = bytes.Word();
                }
                const std::uint16_t word = bytes.Word();
                const auto key = static_cast<std::int16_t>(word & 1 ? 13 : word >> 1);
                panel.SetTypedCode(text);
                panel.Textf_KeyPress(key);
                model.TypeAndPress(text, key);
                break;
            }
            case 2: {
                const auto answer = static_cast<FuzzedChooser::Answer>(bytes.Byte() % 4);
                const std::uint32_t colour = bytes.Long();
                FuzzedChooser chooser(answer, colour);
                panel.Command1_Click(chooser);
                if (answer == FuzzedChooser::Confirm) {
                    model.ConfirmInDialog(static_cast<ColourValue>(colour & 0xFFFFFF));
                }
                break;
            }
            case 5:
                if (const auto value = colour::ColourOfNotation(PastedText(bytes))) {
                    CheckReadBack(*value);
                    panel.ApplyColour(*value);
                    model.Apply(*value);
                }
                break;
            case 6: {
                const auto value = static_cast<ColourValue>(bytes.Long());
                panel.ApplyColour(value);
                model.Apply(value);
                break;
            }
            case 3:
                panel.UpdateFromDecimal();
                model.RebuildFromDecimal();
                break;
            default:
                panel.UpdateFromComponents();
                model.RebuildFromComponents();
                break;
        }
        Check(panel, model);
    }
    return 0;
}
