#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "colour/colour_value.h"
#include "colour/notation.h"
#include "colour/number_text.h"

namespace quorvel::colour {

// Formats of the user's own: templates such as "Color(0xFF{R}{G}{B})", one a line of a text,
//     NAME = TEMPLATE
// where a line whose first visible character is # is a comment. NAME is ASCII letters, digits,
// - and _, and no built-in notation's word. The placeholders of a template:
//     {r} {g} {b}     0-255                      {R} {G} {B}     two upper-case hex digits
//     {rf} {gf} {bf}  0-1 with three decimals    {rx} {gx} {bx}  two lower-case hex digits
//     {word.component}  a component of a built-in notation as it writes it ({hsl.h}, {oklch.c})
//     {{ and }}       the braces themselves

enum class ChannelStyle { Decimal, UpperHex, Fraction, LowerHex };
struct ChannelPlaceholder {
    int channel;  // 0 red, 1 green, 2 blue
    ChannelStyle style;
};
struct ComponentPlaceholder {
    Notation notation;
    std::string_view component;  // one of NotationComponents(notation)
};
using TemplatePart = std::variant<Text, ChannelPlaceholder, ComponentPlaceholder>;

struct UserFormat {
    std::string name;
    std::vector<TemplatePart> parts;
};

// A line that defines no format, and why.
struct SkippedFormatLine {
    int line = 0;      // from 1
    std::string name;  // the name the line gives, where it gives a valid one
    Text reason;
};

struct UserFormats {
    std::vector<UserFormat> formats;  // in the order of their lines
    std::vector<SkippedFormatLine> skipped;

    const UserFormat* Find(std::string_view name) const;
    const SkippedFormatLine* SkippedNamed(std::string_view name) const;
};

// The formats a text defines. A line that is blank or a comment is nothing; any other line that
// defines no format is skipped and said why. A name defined twice keeps its first line.
UserFormats ReadUserFormats(TextView text);

Text UserFormatText(const UserFormat& format, ColourValue value);

// Every format a colour can be copied in, by the word that names it: the words of the built-in
// notations written, in their order, then the user's names in theirs.
std::vector<std::string> FormatWords(const UserFormats& user);
// `value` in the format a word names; nothing for a word that names no format.
std::optional<Text> FormatText(const UserFormats& user, std::string_view word, ColourValue value);

}  // namespace quorvel::colour
