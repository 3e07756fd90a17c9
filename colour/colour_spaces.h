#pragma once

#include <array>

#include "colour/colour_value.h"

namespace quorvel::colour {

// CSS Color 4's colour spaces, each as a pair of conversions to and from linear light or XYZ,
// with CSS Color 4's own constants, so that a colour written here converts as a browser
// converts it. Coordinates are as CSS Color 4's sample code keeps them: RGB spaces 0-1 for
// what they show (and beyond for what they do not), XYZ with white's Y at 1, Lab's L 0-100,
// OKLab's L 0-1, hues in degrees from 0 up to 360.
using Coordinates = std::array<double, 3>;

// sRGB and its linear light; the transfer curve extended to negative values by reflection.
Coordinates LinearOfSrgb(const Coordinates& srgb);
Coordinates SrgbOfLinear(const Coordinates& linear);
Coordinates XyzD65OfLinearSrgb(const Coordinates& linear);
Coordinates LinearSrgbOfXyzD65(const Coordinates& xyz);

// display-p3: sRGB's transfer curve and white, wider primaries.
Coordinates LinearOfDisplayP3(const Coordinates& p3);
Coordinates DisplayP3OfLinear(const Coordinates& linear);
Coordinates XyzD65OfLinearDisplayP3(const Coordinates& linear);
Coordinates LinearDisplayP3OfXyzD65(const Coordinates& xyz);

// a98-rgb.
Coordinates LinearOfA98Rgb(const Coordinates& a98);
Coordinates A98RgbOfLinear(const Coordinates& linear);
Coordinates XyzD65OfLinearA98Rgb(const Coordinates& linear);
Coordinates LinearA98RgbOfXyzD65(const Coordinates& xyz);

// prophoto-rgb, whose white is D50.
Coordinates LinearOfProphotoRgb(const Coordinates& prophoto);
Coordinates ProphotoRgbOfLinear(const Coordinates& linear);
Coordinates XyzD50OfLinearProphotoRgb(const Coordinates& linear);
Coordinates LinearProphotoRgbOfXyzD50(const Coordinates& xyz);

// rec2020.
Coordinates LinearOfRec2020(const Coordinates& rec2020);
Coordinates Rec2020OfLinear(const Coordinates& linear);
Coordinates XyzD65OfLinearRec2020(const Coordinates& linear);
Coordinates LinearRec2020OfXyzD65(const Coordinates& xyz);

// Between the two whites, by Bradford's chromatic adaptation. CSS's xyz is xyz-d65.
Coordinates XyzD50OfXyzD65(const Coordinates& xyz);
Coordinates XyzD65OfXyzD50(const Coordinates& xyz);

// CIE Lab, relative to D50, and its polar form LCH.
Coordinates LabOfXyzD50(const Coordinates& xyz);
Coordinates XyzD50OfLab(const Coordinates& lab);
Coordinates LchOfLab(const Coordinates& lab);
Coordinates LabOfLch(const Coordinates& lch);

// OKLab, relative to D65, and its polar form OKLCH.
Coordinates OklabOfXyzD65(const Coordinates& xyz);
Coordinates XyzD65OfOklab(const Coordinates& oklab);
Coordinates OklchOfOklab(const Coordinates& oklab);
Coordinates OklabOfOklch(const Coordinates& oklch);

// The linear light of a colour's red, green and blue; black for a value that is not a colour.
Coordinates LinearSrgbOfColour(ColourValue value);
Coordinates LinearSrgbOfComponents(const Components& rgb);

// A colour in OKLab, where the distance between two colours is how different they look.
struct Oklab {
    double l, a, b;
};
Oklab OklabOfLinearSrgb(const Coordinates& linear);
// Black for a value that is not a colour.
Oklab OklabOfColour(ColourValue value);
// CSS Color 4's deltaE OK: the straight distance in OKLab.
double DeltaEOk(const Oklab& x, const Oklab& y);

}  // namespace quorvel::colour
