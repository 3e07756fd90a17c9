#pragma once

#include <array>
#include <string_view>

// CSS Color 4's published sample conversion code (conversions.js, hslToRgb.js, hwbToRgb.js),
// transcribed on its own, with none of the program's colour code, so that the texts the
// program writes can be checked against what the web's own conversions make of them.
namespace css_sample {

// Red, green and blue, 0-255, each the sRGB component times 255 rounded as JavaScript's
// Math.round rounds it and clamped to 0-255.
using Rgb8 = std::array<int, 3>;

// The components of a colour function as written: the numbers between its brackets (after a
// colour space's name, for color()), a percent sign after one ignored.
std::array<double, 3> NumbersOf(std::string_view text);

// Each from the components as CSS writes them: hwb(H W% B%), lab(L% a b), lch(L% C H),
// oklab(L% a b) and oklch(L% C H) with L as a percentage, color(display-p3 R G B).
Rgb8 RgbOfHwb(const std::array<double, 3>& hwb);
Rgb8 RgbOfLab(const std::array<double, 3>& lab);
Rgb8 RgbOfLch(const std::array<double, 3>& lch);
Rgb8 RgbOfOklab(const std::array<double, 3>& oklab);
Rgb8 RgbOfOklch(const std::array<double, 3>& oklch);
Rgb8 RgbOfDisplayP3(const std::array<double, 3>& p3);

}  // namespace css_sample
