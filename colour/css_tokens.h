#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colour/number_text.h"

namespace quorvel::colour {

// One token of a colour function's arguments, split as CSS splits them.
struct CssToken {
    enum class Kind { Number, Percentage, Dimension, Name, Comma, Slash };
    Kind kind;
    double value = 0;
    std::u16string name = {};  // a dimension's unit or a name, in lower case
};

// A function's arguments split into tokens, front to back. White space only separates tokens:
// "10%20%" is two percentages, "1 2" two numbers and "12" one. Brackets, escapes, comments and
// anything else CSS has but a colour does not make the whole text no colour.
std::optional<std::vector<CssToken>> CssTokens(TextView arguments);

// The values of a function's arguments, in one of CSS's two syntaxes: with commas
// (rgb(1, 2, 3, 0.5): values and commas take turns, and "none" belongs to the other syntax) or
// with spaces, where an alpha follows a slash (rgb(1 2 3 / 0.5)).
struct CssArguments {
    bool commas;
    std::vector<CssToken> values;
    std::optional<CssToken> alpha;  // only in the syntax with spaces
};
std::optional<CssArguments> SplitCssArguments(const std::vector<CssToken>& tokens);

// `count` components and an alpha, if any: with commas the value after the components is the
// alpha. Nothing when the number of values is wrong.
struct CssComponents {
    bool commas;
    std::vector<CssToken> components;
    std::optional<CssToken> alpha;
};
std::optional<CssComponents> TakeCssComponents(CssArguments arguments, std::size_t count);

// The components of a function that takes `count` of them, in either syntax, when its alpha
// (if it has one) is opaque; nothing for anything else.
std::optional<CssComponents> OpaqueCssComponents(const std::vector<CssToken>& tokens,
                                                 std::size_t count);

bool IsNone(const CssToken& token);

// An alpha of 1 or more, as CSS clamps it, is opaque; "none" counts as 0.
bool IsOpaque(const std::optional<CssToken>& alpha);

// A number as it is, a percentage of `hundredPercent`, and "none" as 0; nothing for the rest.
std::optional<double> NumberOrPercentage(const CssToken& token, double hundredPercent);

// A hue in degrees from 0 up to 360: a number of degrees, an angle in deg, grad, rad or turn,
// or "none" as 0. An infinite angle is 0, as CSS takes it.
std::optional<double> HueDegrees(const CssToken& token);

}  // namespace quorvel::colour
