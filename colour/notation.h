#pragma once

#include <array>
#include <optional>

#include "colour/colour_value.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// The ways a colour is written for use elsewhere.
enum class Notation {
    Decimal,  // the colour value, as the decimal field shows it: 14258250
    Code,     // the six-digit code, as the code field shows it: 4A90D9
    Web,      // #4A90D9
    Css,      // rgb(74, 144, 217)
    Hsl,      // hsl(211, 65%, 57%): integers, so not every colour reads back exactly
};

inline constexpr std::array<Notation, 5> kNotations{Notation::Decimal, Notation::Code,
                                                    Notation::Web, Notation::Css, Notation::Hsl};

// `value` written in `notation`; empty for a value that is not a colour.
Text NotationText(Notation notation, ColourValue value);

// Longer than any colour written with generous spacing; a longer clipboard text is prose.
inline constexpr std::size_t kLongestNotation = 64;

// The colour a pasted or dropped text stands for. Surrounding white space aside (the
// ideographic space included), the whole text must be a six-digit code (the digits the code
// field accepts) or one of the web's opaque notations that ColourOfCss reads. Anything else,
// a text longer than kLongestNotation included, is no colour.
std::optional<ColourValue> ColourOfNotation(TextView text);

}  // namespace quorvel::colour
