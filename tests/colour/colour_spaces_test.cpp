/*
 * Checks the colour-space conversions against reference numbers and round trips, and checks the
 * gamut mapping against CSS Color 4's results for OKLCH and linear sRGB input. Rgb packs 8-bit
 * channels into a ColourValue with red in the low byte. ExpectNear compares coordinate triples one
 * by one within a tolerance. The reference test sends sRGB red from linear sRGB into XYZ D65 and
 * on to every other space, adapting to XYZ D50 first for Lab, LCH and ProPhoto RGB, whose white is
 * D50. The gamut tests compare whole packed colours exactly, so each expected byte must come out
 * of the mapping and its rounding.
 */
#include "colour/colour_spaces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/gamut_map.h"

namespace quorvel::colour {
namespace {

// Red counts once, green 256 times and blue 65536 times, so Rgb(255, 0, 0) is 255 and Rgb(0, 0,
// 255) is 16711680; this is the ColourValue layout the splitting tests check.
constexpr ColourValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red + green * 256 + blue * 65536;
}

// Walks the length of actual only, so expected must be at least as long; each failure is tagged
// with its index so the coordinate that drifted is named.
void ExpectNear(const Coordinates& actual, const Coordinates& expected, double tolerance) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "coordinate " << i;
    }
}

// Known values for sRGB's red and white in each space (as browsers and color.js give them),
// and every pair of conversions back to where it started.
TEST(ColourSpacesTest, RedAndWhiteInEverySpace) {
    // The expected XYZ is red's column of the linear sRGB to XYZ matrix, which holds only if byte
    // 255 decodes to linear 1 and byte 0 to linear 0.
    const Coordinates red = LinearSrgbOfColour(Rgb(255, 0, 0));
    const Coordinates xyz = XyzD65OfLinearSrgb(red);
    ExpectNear(xyz, {0.41239, 0.21264, 0.01933}, 1e-5);
    // LCH is Lab in polar form: chroma 106.8372 is the hypotenuse of a 80.8049 and b 69.8910, and
    // hue 40.8577 degrees is the angle of that point from the a axis.
    ExpectNear(LabOfXyzD50(XyzD50OfXyzD65(xyz)), {54.2905, 80.8049, 69.8910}, 1e-3);
    ExpectNear(LchOfLab(LabOfXyzD50(XyzD50OfXyzD65(xyz))), {54.2905, 106.8372, 40.8577}, 1e-3);
    // OKLab is built on D65 XYZ, so no adaptation step comes first; OKLCH's chroma 0.25768 is
    // likewise the hypotenuse of 0.22486 and 0.12585.
    ExpectNear(OklabOfXyzD65(xyz), {0.62796, 0.22486, 0.12585}, 1e-5);
    ExpectNear(OklchOfOklab(OklabOfXyzD65(xyz)), {0.62796, 0.25768, 29.2339}, 1e-3);
    // Display P3 shares sRGB's D65 white, so the same XYZ feeds it directly; its wider gamut
    // leaves sRGB red inside, at 0.91749 rather than 1.
    ExpectNear(DisplayP3OfLinear(LinearDisplayP3OfXyzD65(xyz)), {0.91749, 0.20029, 0.13856}, 1e-4);
    // Green and blue are expected as exact zeros because sRGB red lies on A98 RGB's red primary,
    // so only the red channel is non-zero.
    ExpectNear(A98RgbOfLinear(LinearA98RgbOfXyzD65(xyz)), {0.85859, 0, 0}, 1e-4);
    ExpectNear(Rec2020OfLinear(LinearRec2020OfXyzD65(xyz)), {0.79198, 0.23098, 0.07376}, 1e-4);
    ExpectNear(ProphotoRgbOfLinear(LinearProphotoRgbOfXyzD50(XyzD50OfXyzD65(xyz))),
               {0.70225, 0.27572, 0.10355}, 1e-4);
    // Linear (1, 1, 1) is D65 white; once adapted it must give Lab (100, 0, 0), and taken directly
    // it must give OKLab (1, 0, 0), so each white point agrees with its matrices within the stated
    // tolerances.
    const Coordinates white = XyzD65OfLinearSrgb({1, 1, 1});
    ExpectNear(LabOfXyzD50(XyzD50OfXyzD65(white)), {100, 0, 0}, 1e-4);
    ExpectNear(OklabOfXyzD65(white), {1, 0, 0}, 1e-6);
}

// Every conversion is paired with its inverse at a 1e-12 tolerance, so constants on either side
// that stop inverting each other exactly fail here.
TEST(ColourSpacesTest, EachPairReturnsWhereItStarted) {
    const Coordinates colour{0.2, 0.7, 0.4};
    const Coordinates negative{-0.2, 0.5, 1.3};  // out of gamut: the curves are mirrored
    // The second triple has one component below 0 and one above 1, so the transfer curves are
    // checked on both sides of 0 to 1; the same triples also serve as XYZ for the Lab and OKLab
    // pairs.
    for (const Coordinates& c : {colour, negative}) {
        ExpectNear(SrgbOfLinear(LinearOfSrgb(c)), c, 1e-12);
        ExpectNear(DisplayP3OfLinear(LinearOfDisplayP3(c)), c, 1e-12);
        ExpectNear(A98RgbOfLinear(LinearOfA98Rgb(c)), c, 1e-12);
        ExpectNear(ProphotoRgbOfLinear(LinearOfProphotoRgb(c)), c, 1e-12);
        ExpectNear(Rec2020OfLinear(LinearOfRec2020(c)), c, 1e-12);
        ExpectNear(LinearSrgbOfXyzD65(XyzD65OfLinearSrgb(c)), c, 1e-12);
        ExpectNear(LinearDisplayP3OfXyzD65(XyzD65OfLinearDisplayP3(c)), c, 1e-12);
        ExpectNear(LinearA98RgbOfXyzD65(XyzD65OfLinearA98Rgb(c)), c, 1e-12);
        ExpectNear(LinearProphotoRgbOfXyzD50(XyzD50OfLinearProphotoRgb(c)), c, 1e-12);
        ExpectNear(LinearRec2020OfXyzD65(XyzD65OfLinearRec2020(c)), c, 1e-12);
        ExpectNear(XyzD65OfXyzD50(XyzD50OfXyzD65(c)), c, 1e-12);
        ExpectNear(XyzD50OfLab(LabOfXyzD50(c)), c, 1e-12);
        ExpectNear(XyzD65OfOklab(OklabOfXyzD65(c)), c, 1e-12);
    }
    // Negative a and b put the hue in the third quadrant, about 236.3 degrees for (-20, -30), so
    // the polar forms must keep the angle's full range to come back.
    ExpectNear(LabOfLch(LchOfLab({50, -20, -30})), {50, -20, -30}, 1e-12);
    ExpectNear(OklabOfOklch(OklchOfOklab({0.5, -0.1, 0.05})), {0.5, -0.1, 0.05}, 1e-12);
    // Lab's linear part near black.
    ExpectNear(XyzD50OfLab(LabOfXyzD50({0.001, 0.001, 0.001})), {0.001, 0.001, 0.001}, 1e-15);
}

TEST(ColourSpacesTest, DeltaEOkIsTheDistanceInOklab) {
    EXPECT_DOUBLE_EQ(DeltaEOk({0.5, 0.1, 0.1}, {0.5, 0.1, 0.1}), 0);
    // The differences are 0.3 in lightness and 0.4 in a, so the Euclidean distance is exactly 0.5.
    EXPECT_DOUBLE_EQ(DeltaEOk({0.5, 0.1, -0.1}, {0.8, 0.5, -0.1}), 0.5);
    // Black is OKLab (0, 0, 0) and white is (1, 0, 0), so their distance is 1.
    EXPECT_NEAR(DeltaEOk(OklabOfColour(0), OklabOfColour(kWhite)), 1, 1e-6);
    // OklabOfColour's result has a named l member; for red it agrees with the OKLab lightness
    // expected in the reference test.
    EXPECT_NEAR(OklabOfColour(Rgb(255, 0, 0)).l, 0.62796, 1e-5);
}

// CSS Color 4's gamut mapping, worked out by its algorithm; clipping would give other colours.
TEST(GamutMapTest, OutOfGamutColoursKeepLightnessAndHue) {
    // One row per case: OKLCH lightness on 0 to 1, chroma, hue in degrees, and the packed colour
    // the mapping must give.
    struct Row {
        double lightness, chroma, hue;
        ColourValue mapped;
    };
    // Besides the mapped colours, the rows pin the edges: lightness 1.2 and -0.1 go straight to
    // white and black whatever the chroma, chroma 0 gives the grey (99, 99, 99), and a colour
    // already inside sRGB is only converted and rounded.
    const Row rows[] = {
        // clang-format off
        {0.7,  0.3,  30,  Rgb(255, 88, 67)},    // clipped it would be rgb(255, 0, 0)
        {0.9,  0.4,  140, Rgb(98, 255, 49)},    // not rgb(0, 255, 0)
        {0.3,  0.4,  260, Rgb(0, 0, 154)},      // not rgb(49, 0, 243)
        {0.5,  0.4,  330, Rgb(169, 0, 164)},
        {0.95, 0.2,  100, Rgb(255, 240, 40)},
        {0.2,  0.3,  30,  Rgb(56, 0, 0)},
        {0.7,  0.1,  30,  Rgb(213, 134, 121)},  // within sRGB, converted as it is
        {1.2,  0.3,  30,  kWhite},              // beyond white and black
        {-0.1, 0.3,  30,  0},
        {0.5,  0,    0,   Rgb(99, 99, 99)},
        // clang-format on
    };
    for (const Row& row : rows) {
        // The comparison is exact on the packed value, so a one-step change in any byte fails; the
        // streamed triple names the row.
        EXPECT_EQ(MappedColourOfOklch(row.lightness, row.chroma, row.hue), row.mapped)
            << row.lightness << ' ' << row.chroma << ' ' << row.hue;
    }
}

TEST(GamutMapTest, LinearSrgbInGamutIsOnlyRounded) {
    // An in-gamut colour goes to linear and back to the same bytes, so mapping a colour that needs
    // none changes nothing beyond rounding.
    EXPECT_EQ(MappedColourOfLinearSrgb(LinearSrgbOfColour(Rgb(74, 144, 217))), Rgb(74, 144, 217));
    EXPECT_EQ(MappedColourOfLinearSrgb({1, 1, 1}), kWhite);
    // A NaN component yields no colour at all rather than a packed guess.
    EXPECT_EQ(MappedColourOfLinearSrgb({std::nan(""), 0, 0}), std::nullopt);
}

}  // namespace
}  // namespace quorvel::colour
