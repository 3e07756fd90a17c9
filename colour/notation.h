#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "colour/colour_value.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// The ways a colour is written for use elsewhere. The examples are for 4A90D9.
enum class Notation {
    Decimal,       // the colour value, as the decimal field shows it: 14258250
    Code,          // the six-digit code, as the code field shows it: 4A90D9
    Web,           // #4A90D9
    Css,           // rgb(74, 144, 217)
    Hsl,           // hsl(211, 65%, 57%): whole numbers, so not every colour reads back exactly
    Hsv,           // hsv(211, 66%, 85%): whole numbers
    Hwb,           // hwb() in CSS's syntax
    Cmyk,          // cmyk(66%, 34%, 0%, 15%): whole numbers, the device-free formula
    Lab,           // lab() in CSS's syntax
    Lch,           // lch()
    Oklab,         // oklab()
    Oklch,         // oklch()
    P3,            // color(display-p3 R G B)
    Name,          // the nearest of CSS's colour names
    JapaneseName,  // the nearest of Japan's traditional colour names
};

// Every notation, in the order menus, --help and the documentation list them.
inline constexpr std::array kNotations{
    Notation::Decimal, Notation::Code,  Notation::Web,  Notation::Css,  Notation::Hsl,
    Notation::Hsv,     Notation::Hwb,   Notation::Cmyk, Notation::Lab,  Notation::Lch,
    Notation::Oklab,   Notation::Oklch, Notation::P3,   Notation::Name, Notation::JapaneseName,
};

// The word --format and the settings file name a notation by: "decimal", "code", "hex", "rgb",
// "hsl", "hsv", "hwb", "cmyk", "lab", "lch", "oklab", "oklch", "p3", "name", "japanese-name".
std::string_view NotationWord(Notation notation);
std::optional<Notation> NotationOfWord(std::string_view word);

// `value` written in `notation`; empty for a value that is not a colour, or for a notation
// that has no writer yet.
Text NotationText(Notation notation, ColourValue value);
// Whether colours are written in `notation`: every notation but those without a writer yet.
bool IsWritten(Notation notation);

// The components a format of the user's own may name as {word.component} ("h", "s", "l" for
// hsl), in the order the notation writes them; empty for a notation without components.
std::span<const std::string_view> NotationComponents(Notation notation);
// One component's number as `notation` writes it, without its unit or percent sign; empty for
// a component the notation does not have or a value that is not a colour.
Text NotationComponentText(Notation notation, std::string_view component, ColourValue value);

// How far, on any channel, the colour read back from a colour's text in `notation` may be
// from it: 0 for the notations that carry every colour exactly (all but three), and for those
// written in whole numbers 5 for hsl(), 3 for hsv() and 2 for cmyk().
// Nothing for a notation that is not read back: the decimal value (six decimal digits would
// read as a code) and the names.
std::optional<std::int32_t> NotationReadBackDrift(Notation notation);

// Longer than any colour written with generous spacing; a longer clipboard text is prose.
inline constexpr std::size_t kLongestNotation = 64;

// The colour a pasted or dropped text stands for. Surrounding white space aside (the
// ideographic space included), the whole text must be a six-digit code (the digits the code
// field accepts) or one of the web's opaque notations that ColourOfCss reads. Anything else,
// a text longer than kLongestNotation included, is no colour.
std::optional<ColourValue> ColourOfNotation(TextView text);

}  // namespace quorvel::colour
