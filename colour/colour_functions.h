#pragma once

#include <optional>
#include <vector>

#include "colour/colour_value.h"
#include "colour/css_tokens.h"

namespace quorvel::colour {

// Readers of one colour function each, given the tokens between its brackets. Each reads an
// opaque colour only.

// CSS Color 4's functions of colour spaces beyond sRGB, with spaces between components:
// lab(), lch(), oklab(), oklch() and color(). Their lightness is clamped to its range and their
// chroma to 0 or more, as CSS clamps them; a colour beyond what sRGB shows is gamut mapped.
std::optional<ColourValue> ColourOfLab(const std::vector<CssToken>& tokens);
std::optional<ColourValue> ColourOfLch(const std::vector<CssToken>& tokens);
std::optional<ColourValue> ColourOfOklab(const std::vector<CssToken>& tokens);
std::optional<ColourValue> ColourOfOklch(const std::vector<CssToken>& tokens);
// color(SPACE R G B): srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020, and
// xyz, xyz-d50, xyz-d65 (X Y Z). 100% is 1.
std::optional<ColourValue> ColourOfColorFunction(const std::vector<CssToken>& tokens);

// The notations Quorvel writes beside CSS's, read back in hsl()'s syntaxes:
// - hsv(H, S%, V%) or hsv(H S V), a hue as hsl() takes it, saturation and value percentages
//   (or numbers of percent, with spaces), each clamped to 0-100%;
// - cmyk(C%, M%, Y%, K%) or cmyk(C M Y K), each a percentage or a number from 0 to 1 (as
//   CSS Color 5's device-cmyk() takes them), clamped to 0-1; read by the same device-free
//   formula Quorvel writes it by.
std::optional<ColourValue> ColourOfHsv(const std::vector<CssToken>& tokens);
std::optional<ColourValue> ColourOfCmyk(const std::vector<CssToken>& tokens);

}  // namespace quorvel::colour
