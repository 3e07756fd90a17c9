// A colour's shades: each the colour's own OKLCH chroma and hue at its step's lightness, read
// as the oklch() text of them reads, the lightness strictly falling, greys kept grey, and the
// step nearest the colour marked.
#include "colour/shades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "colour/notation.h"
#include "oklab_reference.h"

namespace quorvel::colour {
namespace {

// Red fills the low byte, green the next and blue the third, so Rgb(70, 130, 180) is 70 + 33280 +
// 11796480 = 11829830.
constexpr ColourValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red + green * 256 + blue * 65536;
}

// A colour is grey when all three bytes are equal. For greys the expected chroma is set to exactly
// 0, whatever small a and b the reference conversion yields, so their shades are checked as greys.
bool IsGrey(ColourValue colour) {
    return (colour & 0xFF) == (colour >> 8 & 0xFF) && (colour & 0xFF) == (colour >> 16 & 0xFF);
}

// Colours of every kind: greys and the extremes, sRGB's corners (far out in chroma), pale and
// dark ones, and random ones.
std::vector<ColourValue> Colours() {
    std::vector<ColourValue> colours = {
        Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(1, 1, 1),
        Rgb(254, 254, 254), Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(0, 0, 255),
        Rgb(255, 255, 0),   Rgb(0, 255, 255),   Rgb(255, 0, 255),   Rgb(70, 130, 180),
        Rgb(74, 144, 217),  Rgb(252, 201, 185), Rgb(20, 10, 5),     Rgb(128, 128, 129),
    };
    // The fixed seed makes the 300 random colours the same on every run, so a failure repeats. The
    // distribution is inclusive, covering 0 through kWhite.
    std::mt19937 random(11);
    std::uniform_int_distribution<ColourValue> anyColour(0, kWhite);
    for (int i = 0; i < 300; ++i) {
        colours.push_back(anyColour(random));
    }
    return colours;
}

// The expected shade is not computed here. It is produced by writing an oklch() text and reading
// it with ColourOfNotation, so ShadesOf must give exactly what the notation reader gives for the
// same lightness, chroma and hue.
TEST(ShadesTest, EachReadsAsOklchOfTheColoursChromaAndHueAtItsStepsLightness) {
    for (const ColourValue colour : Colours()) {
        const auto shades = ShadesOf(colour);
        ASSERT_TRUE(shades.has_value());
        const reference::Lab lab = reference::OklabOf(colour);
        const double chroma = IsGrey(colour) ? 0 : std::hypot(lab.a, lab.b);
        const double hue = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
        for (std::size_t step = 0; step < kShadeCount; ++step) {
            // The shade as a pasted oklch() text reads, lightness in percent.
            const double lightness = 97 - 7.7 * static_cast<double>(step);
            char text[96];
            // The hue comes from atan2 in degrees, in the range -180 to 180. Nine and twelve
            // decimals keep the text close to the double values, and 96 bytes hold the widest such
            // text.
            std::snprintf(text, sizeof text, "oklch(%.9f%% %.12f %.9f)", lightness, chroma, hue);
            const auto read = ColourOfNotation(Text(text, text + std::strlen(text)));
            ASSERT_TRUE(read.has_value()) << text;
            EXPECT_EQ(shades->colours[step], *read) << std::hex << colour << " " << text;
        }
    }
}

// The fall must be strict, so no two adjacent steps may round to the same colour, even for colours
// near black or white.
TEST(ShadesTest, LightnessFallsStrictlyFromTheFirstToTheLast) {
    for (const ColourValue colour : Colours()) {
        const auto shades = ShadesOf(colour);
        ASSERT_TRUE(shades.has_value());
        for (std::size_t step = 1; step < kShadeCount; ++step) {
            EXPECT_LT(reference::OklabOf(shades->colours[step]).l,
                      reference::OklabOf(shades->colours[step - 1]).l)
                << std::hex << colour << " step " << step;
        }
    }
}

// Every grey, from black to white, must give one and the same list of grey shades. Only the marked
// step differs: white is nearest the first step and black the last.
TEST(ShadesTest, AGreysShadesAreGreysAndWhiteAndBlackGiveTheirs) {
    const auto white = ShadesOf(Rgb(255, 255, 255));
    const auto black = ShadesOf(Rgb(0, 0, 0));
    ASSERT_TRUE(white && black);
    EXPECT_EQ(white->colours, black->colours);
    EXPECT_EQ(white->nearest, 0u);
    EXPECT_EQ(black->nearest, kShadeCount - 1);
    for (const ColourValue grey :
         {Rgb(0, 0, 0), Rgb(1, 1, 1), Rgb(119, 119, 119), Rgb(254, 254, 254), Rgb(255, 255, 255)}) {
        const auto shades = ShadesOf(grey);
        ASSERT_TRUE(shades.has_value());
        EXPECT_EQ(shades->colours, white->colours) << std::hex << grey;
        for (const ColourValue shade : shades->colours) {
            EXPECT_TRUE(IsGrey(shade)) << std::hex << grey << ": " << shade;
        }
    }
    // 97% and 20% of OKLCH lightness.
    EXPECT_EQ(white->colours.front(), Rgb(245, 245, 245));
    EXPECT_EQ(white->colours.back(), Rgb(22, 22, 22));
}

// The marked step may be up to 1e-6 farther than the nearest shade, because the reference OKLab
// conversion can differ from the program's in the last bits.
TEST(ShadesTest, TheMarkedStepIsTheOneNearestTheColour) {
    for (const ColourValue colour : Colours()) {
        const auto shades = ShadesOf(colour);
        ASSERT_TRUE(shades.has_value());
        const reference::Lab lab = reference::OklabOf(colour);
        const double marked =
            reference::Distance(lab, reference::OklabOf(shades->colours[shades->nearest]));
        for (const ColourValue shade : shades->colours) {
            EXPECT_LE(marked, reference::Distance(lab, reference::OklabOf(shade)) + 1e-6)
                << std::hex << colour;
        }
    }
    // Values outside 0 through kWhite give no shades.
    EXPECT_FALSE(ShadesOf(-1).has_value());
    EXPECT_FALSE(ShadesOf(kWhite + 1).has_value());
}

}  // namespace
}  // namespace quorvel::colour
