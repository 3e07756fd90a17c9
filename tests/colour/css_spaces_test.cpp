// CSS Color 4's colour spaces as a paste, a drop or --convert reads them: WPT's css-color
// parsing tests (color-valid-lab, color-valid-color-function, color-invalid-color-function and
// color-invalid) as tables, each opaque row with the 8-bit colour CSS Color 4's conversions and
// gamut mapping give it, worked out apart from the program's code.
#include <gtest/gtest.h>

#include <string>

#include "colour/notation.h"

namespace quorvel::colour {
namespace {

// Red counts once, green 256 times and blue 65536 times, so Rgb(74, 144, 217) is 74 + 36864 +
// 14221312 = 14258250, which is 0xD9904A; every expected colour in the tables goes through it.
constexpr ColourValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red + green * 256 + blue * 65536;
}

using Row = std::pair<TextView, std::optional<ColourValue>>;

// EXPECT_EQ does not stop the loop, so every row is checked and all the failing texts are reported
// together.
void ExpectRead(std::span<const Row> rows) {
    // Each row pairs a UTF-16 text with the colour it must read as, or with an empty optional when
    // it must be refused.
    for (const auto& [text, value] : rows) {
        // The text is copied into a std::string only for the failure message; each code unit is
        // narrowed to a char, which keeps these ASCII texts readable.
        EXPECT_EQ(ColourOfNotation(text), value) << std::string(text.begin(), text.end());
    }
}

// Each space's rows follow one pattern: zeros; alpha 1; alpha 110% and 300%, which read as opaque
// rather than being refused; components far out of range; and none for every component, which
// reads as 0 and so gives black.
TEST(CssSpacesTest, ReadsWptsValidOpaqueColours) {
    // The lch() and oklch() hue rows check wrapping: 380deg, -340deg, 740deg and -700deg all come
    // to 20deg and so to the same colour, and a bare number counts as degrees. 1.28rad is about
    // 73.3 degrees and gives a different colour. A negative lightness reads as black and a
    // negative chroma as grey.
    const Row rows[] = {
        // clang-format off
        {u"lab(0 0 0)",                               Rgb(0, 0, 0)},
        {u"lab(0 0 0 / 1)",                           Rgb(0, 0, 0)},
        {u"lab(50 -160 160)",                         Rgb(0, 134, 17)},
        {u"lab(50 -200 200)",                         Rgb(50, 128, 0)},
        {u"lab(0 0 0 / 110%)",                        Rgb(0, 0, 0)},
        {u"lab(0 0 0 / 300%)",                        Rgb(0, 0, 0)},
        {u"lab(-40 0 0)",                             Rgb(0, 0, 0)},
        {u"lab(50 -20 0)",                            Rgb(77, 129, 118)},
        {u"lab(50 0 -20)",                            Rgb(104, 120, 153)},
        {u"lab(none none none)",                      Rgb(0, 0, 0)},
        {u"oklab(0 0 0)",                             Rgb(0, 0, 0)},
        {u"oklab(0 0 0 / 1)",                         Rgb(0, 0, 0)},
        {u"oklab(0.5 -1.6 1.6)",                      Rgb(48, 118, 0)},
        {u"oklab(0.5 -2 2)",                          Rgb(48, 118, 0)},
        {u"oklab(0 0 0 / 110%)",                      Rgb(0, 0, 0)},
        {u"oklab(0 0 0 / 300%)",                      Rgb(0, 0, 0)},
        {u"oklab(-0.4 0 0)",                          Rgb(0, 0, 0)},
        {u"oklab(0.5 -2 0)",                          Rgb(0, 119, 102)},
        {u"oklab(0.5 0 -2)",                          Rgb(52, 37, 255)},
        {u"oklab(none none none)",                    Rgb(0, 0, 0)},
        {u"lch(0 0 0deg)",                            Rgb(0, 0, 0)},
        {u"lch(0 0 0deg / 1)",                        Rgb(0, 0, 0)},
        {u"lch(10 20 20deg / 110%)",                  Rgb(51, 15, 19)},
        {u"lch(10 20 1.28rad)",                       Rgb(40, 24, 0)},
        {u"lch(10 20 380deg)",                        Rgb(51, 15, 19)},
        {u"lch(10 20 -340deg)",                       Rgb(51, 15, 19)},
        {u"lch(10 20 740deg)",                        Rgb(51, 15, 19)},
        {u"lch(10 20 -700deg)",                       Rgb(51, 15, 19)},
        {u"lch(-40 0 0)",                             Rgb(0, 0, 0)},
        {u"lch(20 -20 0)",                            Rgb(48, 48, 48)},
        {u"lch(10 20 20 / 110%)",                     Rgb(51, 15, 19)},
        {u"lch(10 20 -700)",                          Rgb(51, 15, 19)},
        {u"lch(none none none)",                      Rgb(0, 0, 0)},
        {u"oklch(0 0 0deg)",                          Rgb(0, 0, 0)},
        {u"oklch(0 0 0deg / 1)",                      Rgb(0, 0, 0)},
        {u"oklch(0.1 0.2 20deg / 110%)",              Rgb(17, 0, 0)},
        {u"oklch(0.1 0.2 1.28rad)",                   Rgb(10, 2, 0)},
        {u"oklch(0.1 0.2 380deg)",                    Rgb(17, 0, 0)},
        {u"oklch(0.1 0.2 -340deg)",                   Rgb(17, 0, 0)},
        {u"oklch(0.1 0.2 740deg)",                    Rgb(17, 0, 0)},
        {u"oklch(0.1 0.2 -700deg)",                   Rgb(17, 0, 0)},
        {u"oklch(-4 0 0)",                            Rgb(0, 0, 0)},
        {u"oklch(0.2 -0.2 0)",                        Rgb(22, 22, 22)},
        {u"oklch(0.1 0.2 20 / 110%)",                 Rgb(17, 0, 0)},
        {u"oklch(0.1 0.2 -700)",                      Rgb(17, 0, 0)},
        {u"oklch(none none none)",                    Rgb(0, 0, 0)},
        {u"color(srgb 0% 0% 0%)",                     Rgb(0, 0, 0)},
        {u"color(srgb 10% 10% 10%)",                  Rgb(26, 26, 26)},
        {u"color(srgb .2 .2 25%)",                    Rgb(51, 51, 64)},
        {u"color(srgb 0 0 0 / 1)",                    Rgb(0, 0, 0)},
        {u"color(srgb 50% -160 160)",                 Rgb(0, 0, 0)},
        {u"color(srgb 50% -200 200)",                 Rgb(0, 0, 0)},
        {u"color(srgb 0 0 0 / 110%)",                 Rgb(0, 0, 0)},
        {u"color(srgb 0 0 0 / 300%)",                 Rgb(0, 0, 0)},
        {u"color(srgb 200 200 200)",                  Rgb(255, 255, 255)},
        {u"color(srgb 200 200 200 / 200)",            Rgb(255, 255, 255)},
        {u"color(srgb -200 -200 -200)",               Rgb(0, 0, 0)},
        {u"color(srgb 200% 200% 200%)",               Rgb(255, 255, 255)},
        {u"color(srgb 200% 200% 200% / 200%)",        Rgb(255, 255, 255)},
        {u"color(srgb none none none)",               Rgb(0, 0, 0)},
        {u"color(srgb-linear 0% 0% 0%)",              Rgb(0, 0, 0)},
        {u"color(srgb-linear 10% 10% 10%)",           Rgb(89, 89, 89)},
        {u"color(srgb-linear .2 .2 25%)",             Rgb(124, 124, 137)},
        {u"color(srgb-linear 0 0 0 / 1)",             Rgb(0, 0, 0)},
        {u"color(srgb-linear 50% -160 160)",          Rgb(0, 0, 0)},
        {u"color(srgb-linear 50% -200 200)",          Rgb(0, 0, 0)},
        {u"color(srgb-linear 0 0 0 / 110%)",          Rgb(0, 0, 0)},
        {u"color(srgb-linear 0 0 0 / 300%)",          Rgb(0, 0, 0)},
        {u"color(srgb-linear 200 200 200)",           Rgb(255, 255, 255)},
        {u"color(srgb-linear 200 200 200 / 200)",     Rgb(255, 255, 255)},
        {u"color(srgb-linear -200 -200 -200)",        Rgb(0, 0, 0)},
        {u"color(srgb-linear 200% 200% 200%)",        Rgb(255, 255, 255)},
        {u"color(srgb-linear 200% 200% 200% / 200%)",  Rgb(255, 255, 255)},
        {u"color(srgb-linear none none none)",        Rgb(0, 0, 0)},
        {u"color(a98-rgb 0% 0% 0%)",                  Rgb(0, 0, 0)},
        {u"color(a98-rgb 10% 10% 10%)",               Rgb(19, 19, 19)},
        {u"color(a98-rgb .2 .2 25%)",                 Rgb(48, 48, 62)},
        {u"color(a98-rgb 0 0 0 / 1)",                 Rgb(0, 0, 0)},
        {u"color(a98-rgb 50% -160 160)",              Rgb(0, 0, 0)},
        {u"color(a98-rgb 50% -200 200)",              Rgb(0, 0, 0)},
        {u"color(a98-rgb 0 0 0 / 110%)",              Rgb(0, 0, 0)},
        {u"color(a98-rgb 0 0 0 / 300%)",              Rgb(0, 0, 0)},
        {u"color(a98-rgb 200 200 200)",               Rgb(255, 255, 255)},
        {u"color(a98-rgb 200 200 200 / 200)",         Rgb(255, 255, 255)},
        {u"color(a98-rgb -200 -200 -200)",            Rgb(0, 0, 0)},
        {u"color(a98-rgb 200% 200% 200%)",            Rgb(255, 255, 255)},
        {u"color(a98-rgb 200% 200% 200% / 200%)",     Rgb(255, 255, 255)},
        {u"color(a98-rgb none none none)",            Rgb(0, 0, 0)},
        {u"color(rec2020 0% 0% 0%)",                  Rgb(0, 0, 0)},
        {u"color(rec2020 10% 10% 10%)",               Rgb(41, 41, 41)},
        {u"color(rec2020 .2 .2 25%)",                 Rgb(66, 67, 80)},
        {u"color(rec2020 0 0 0 / 1)",                 Rgb(0, 0, 0)},
        {u"color(rec2020 50% -160 160)",              Rgb(0, 0, 0)},
        {u"color(rec2020 50% -200 200)",              Rgb(0, 0, 0)},
        {u"color(rec2020 0 0 0 / 110%)",              Rgb(0, 0, 0)},
        {u"color(rec2020 0 0 0 / 300%)",              Rgb(0, 0, 0)},
        {u"color(rec2020 200 200 200)",               Rgb(255, 255, 255)},
        {u"color(rec2020 200 200 200 / 200)",         Rgb(255, 255, 255)},
        {u"color(rec2020 -200 -200 -200)",            Rgb(0, 0, 0)},
        {u"color(rec2020 200% 200% 200%)",            Rgb(255, 255, 255)},
        {u"color(rec2020 200% 200% 200% / 200%)",     Rgb(255, 255, 255)},
        {u"color(rec2020 none none none)",            Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 0% 0% 0%)",             Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 10% 10% 10%)",          Rgb(34, 34, 34)},
        {u"color(prophoto-rgb .2 .2 25%)",            Rgb(61, 66, 83)},
        {u"color(prophoto-rgb 0 0 0 / 1)",            Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 50% -160 160)",         Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 50% -200 200)",         Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 0 0 0 / 110%)",         Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 0 0 0 / 300%)",         Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 200 200 200)",          Rgb(255, 255, 255)},
        {u"color(prophoto-rgb 200 200 200 / 200)",    Rgb(255, 255, 255)},
        {u"color(prophoto-rgb -200 -200 -200)",       Rgb(0, 0, 0)},
        {u"color(prophoto-rgb 200% 200% 200%)",       Rgb(255, 255, 255)},
        {u"color(prophoto-rgb 200% 200% 200% / 200%)",  Rgb(255, 255, 255)},
        {u"color(prophoto-rgb none none none)",       Rgb(0, 0, 0)},
        {u"color(display-p3 0% 0% 0%)",               Rgb(0, 0, 0)},
        {u"color(display-p3 10% 10% 10%)",            Rgb(26, 26, 26)},
        {u"color(display-p3 .2 .2 25%)",              Rgb(51, 51, 65)},
        {u"color(display-p3 0 0 0 / 1)",              Rgb(0, 0, 0)},
        {u"color(display-p3 50% -160 160)",           Rgb(0, 0, 0)},
        {u"color(display-p3 50% -200 200)",           Rgb(0, 0, 0)},
        {u"color(display-p3 0 0 0 / 110%)",           Rgb(0, 0, 0)},
        {u"color(display-p3 0 0 0 / 300%)",           Rgb(0, 0, 0)},
        {u"color(display-p3 200 200 200)",            Rgb(255, 255, 255)},
        {u"color(display-p3 200 200 200 / 200)",      Rgb(255, 255, 255)},
        {u"color(display-p3 -200 -200 -200)",         Rgb(0, 0, 0)},
        {u"color(display-p3 200% 200% 200%)",         Rgb(255, 255, 255)},
        {u"color(display-p3 200% 200% 200% / 200%)",  Rgb(255, 255, 255)},
        {u"color(display-p3 none none none)",         Rgb(0, 0, 0)},
        {u"color(xyz 0 0 0)",                         Rgb(0, 0, 0)},
        {u"color(xyz 0 0 0 / 1)",                     Rgb(0, 0, 0)},
        {u"color(xyz 1 1 1)",                         Rgb(255, 255, 255)},
        {u"color(xyz 1 1 1 / 1)",                     Rgb(255, 255, 255)},
        {u"color(xyz -1 -1 -1)",                      Rgb(0, 0, 0)},
        {u"color(xyz 0.1 0.1 0.1)",                   Rgb(97, 87, 85)},
        {u"color(xyz 10 10 10)",                      Rgb(255, 255, 255)},
        {u"color(xyz .2 .2 .25)",                     Rgb(128, 121, 133)},
        {u"color(xyz 0 0 0 / 110%)",                  Rgb(0, 0, 0)},
        {u"color(xyz 0 0 0 / 300%)",                  Rgb(0, 0, 0)},
        {u"color(xyz none none none)",                Rgb(0, 0, 0)},
        {u"color(xyz-d50 0 0 0)",                     Rgb(0, 0, 0)},
        {u"color(xyz-d50 0 0 0 / 1)",                 Rgb(0, 0, 0)},
        {u"color(xyz-d50 1 1 1)",                     Rgb(255, 255, 255)},
        {u"color(xyz-d50 1 1 1 / 1)",                 Rgb(255, 255, 255)},
        {u"color(xyz-d50 -1 -1 -1)",                  Rgb(0, 0, 0)},
        {u"color(xyz-d50 0.1 0.1 0.1)",               Rgb(90, 88, 99)},
        {u"color(xyz-d50 10 10 10)",                  Rgb(255, 255, 255)},
        {u"color(xyz-d50 .2 .2 .25)",                 Rgb(118, 122, 153)},
        {u"color(xyz-d50 0 0 0 / 110%)",              Rgb(0, 0, 0)},
        {u"color(xyz-d50 0 0 0 / 300%)",              Rgb(0, 0, 0)},
        {u"color(xyz-d50 none none none)",            Rgb(0, 0, 0)},
        {u"color(xyz-d65 0 0 0)",                     Rgb(0, 0, 0)},
        {u"color(xyz-d65 0 0 0 / 1)",                 Rgb(0, 0, 0)},
        {u"color(xyz-d65 1 1 1)",                     Rgb(255, 255, 255)},
        {u"color(xyz-d65 1 1 1 / 1)",                 Rgb(255, 255, 255)},
        {u"color(xyz-d65 -1 -1 -1)",                  Rgb(0, 0, 0)},
        {u"color(xyz-d65 0.1 0.1 0.1)",               Rgb(97, 87, 85)},
        {u"color(xyz-d65 10 10 10)",                  Rgb(255, 255, 255)},
        {u"color(xyz-d65 .2 .2 .25)",                 Rgb(128, 121, 133)},
        {u"color(xyz-d65 0 0 0 / 110%)",              Rgb(0, 0, 0)},
        {u"color(xyz-d65 0 0 0 / 300%)",              Rgb(0, 0, 0)},
        {u"color(xyz-d65 none none none)",            Rgb(0, 0, 0)},
        // clang-format on
    };
    // The rows just given expect xyz without a white point to match xyz-d65, while xyz-d50
    // differs: 0.1 0.1 0.1 gives (97, 87, 85) against (90, 88, 99). In color(), a percentage
    // scales to 1: srgb 10% is 25.5 of 255 and rounds to 26, and srgb-linear 10% encodes to about
    // 0.349 and so to 89.
    ExpectRead(rows);
}

// A translucent colour could not be shown as it is, and calc() is not computed.
TEST(CssSpacesTest, RefusesWptsTranslucentCalcAndInvalidTexts) {
    // Any alpha that reads below 1 is refused, whether it is 0.5, 50%, -10% or none, and even when
    // the components are none; the valid rows read alphas of 1 and above.
    const Row rows[] = {
        // clang-format off
        {u"lab(0 0 0 / 0.5)",                         {}},
        {u"lab(20 0 10/0.5)",                         {}},
        {u"lab(20 0 10/50%)",                         {}},
        {u"lab(400 0 10/50%)",                        {}},
        {u"lab(0 0 0 / -10%)",                        {}},
        {u"lab(none none none / none)",               {}},
        {u"lab(20 none none / none)",                 {}},
        {u"lab(none none none / 0.5)",                {}},
        {u"lab(0 0 0 / none)",                        {}},
        {u"oklab(0 0 0 / 0.5)",                       {}},
        {u"oklab(0.2 0 0.1/0.5)",                     {}},
        {u"oklab(0.2 0 0.1/50%)",                     {}},
        {u"oklab(4 0 0.1/50%)",                       {}},
        {u"oklab(0 0 0 / -10%)",                      {}},
        {u"oklab(none none none / none)",             {}},
        {u"oklab(0.2 none none / none)",              {}},
        {u"oklab(none none none / 0.5)",              {}},
        {u"oklab(0 0 0 / none)",                      {}},
        {u"lch(0 0 0deg / 0.5)",                      {}},
        {u"lch(100 230 0deg / 0.5)",                  {}},
        {u"lch(20 50 20deg/0.5)",                     {}},
        {u"lch(20 50 20deg/50%)",                     {}},
        {u"lch(10 20 20deg / -10%)",                  {}},
        {u"lch(0 0 0 / 0.5)",                         {}},
        {u"lch(none none none / none)",               {}},
        {u"lch(20 none none / none)",                 {}},
        {u"lch(none none none / 0.5)",                {}},
        {u"lch(0 0 0 / none)",                        {}},
        {u"oklch(0 0 0deg / 0.5)",                    {}},
        {u"oklch(1 2.3 0deg / 0.5)",                  {}},
        {u"oklch(0.2 0.5 20deg/0.5)",                 {}},
        {u"oklch(0.2 0.5 20deg/50%)",                 {}},
        {u"oklch(0.1 0.2 20deg / -10%)",              {}},
        {u"oklch(0 0 0 / 0.5)",                       {}},
        {u"oklch(none none none / none)",             {}},
        {u"oklch(0.2 none none / none)",              {}},
        {u"oklch(none none none / 0.5)",              {}},
        {u"oklch(0 0 0 / none)",                      {}},
        // calc(), which Quorvel does not compute.
        {u"lab(calc(50 * 3) calc(0.5 - 1) calc(1.5) / calc(-0.5 + 1))",  {}},
        {u"lab(calc(Infinity) 0 0)",                  {}},
        {u"oklab(0.5 calc(Infinity) 0)",              {}},
        {u"lch(calc(50 * 3) calc(0.5 - 1) calc(20deg * 2))",  {}},
        {u"oklch(calc(Infinity) 0 0)",                {}},
        {u"color(srgb calc(0.5 + 1) calc(0.5 - 1) calc(0.5))",  {}},
        {u"color(xyz 0 calc(Infinity) 0)",            {}},
        // WPT's invalid texts: a fourth component, an angle where a number belongs, an angle's unit where a percentage belongs, and lab() and lch() as color() spaces.
        {u"color(srgb 0 0 0 0)",                      {}},
        {u"color(srgb 0deg 0% 0)",                    {}},
        {u"color(srgb 0% 0 0 1)",                     {}},
        {u"color(srgb 0% 0 0 10%)",                   {}},
        {u"color(srgb 0% 0 0deg)",                    {}},
        {u"color(srgb 0% 0% 0deg)",                   {}},
        {u"color(srgb 40% 0 0deg)",                   {}},
        {u"color(srgb-linear 0 0 0 0)",               {}},
        {u"color(srgb-linear 0deg 0% 0)",             {}},
        {u"color(srgb-linear 0% 0 0 1)",              {}},
        {u"color(srgb-linear 0% 0 0 10%)",            {}},
        {u"color(srgb-linear 0% 0 0deg)",             {}},
        {u"color(srgb-linear 0% 0% 0deg)",            {}},
        {u"color(srgb-linear 40% 0 0deg)",            {}},
        {u"color(display-p3 0 0 0 0)",                {}},
        {u"color(display-p3 0deg 0% 0)",              {}},
        {u"color(display-p3 0% 0 0 1)",               {}},
        {u"color(display-p3 0% 0 0 10%)",             {}},
        {u"color(display-p3 0% 0 0deg)",              {}},
        {u"color(display-p3 0% 0% 0deg)",             {}},
        {u"color(display-p3 40% 0 0deg)",             {}},
        {u"color(a98-rgb 0 0 0 0)",                   {}},
        {u"color(a98-rgb 0deg 0% 0)",                 {}},
        {u"color(a98-rgb 0% 0 0 1)",                  {}},
        {u"color(a98-rgb 0% 0 0 10%)",                {}},
        {u"color(a98-rgb 0% 0 0deg)",                 {}},
        {u"color(a98-rgb 0% 0% 0deg)",                {}},
        {u"color(a98-rgb 40% 0 0deg)",                {}},
        {u"color(rec2020 0 0 0 0)",                   {}},
        {u"color(rec2020 0deg 0% 0)",                 {}},
        {u"color(rec2020 0% 0 0 1)",                  {}},
        {u"color(rec2020 0% 0 0 10%)",                {}},
        {u"color(rec2020 0% 0 0deg)",                 {}},
        {u"color(rec2020 0% 0% 0deg)",                {}},
        {u"color(rec2020 40% 0 0deg)",                {}},
        {u"color(prophoto-rgb 0 0 0 0)",              {}},
        {u"color(prophoto-rgb 0deg 0% 0)",            {}},
        {u"color(prophoto-rgb 0% 0 0 1)",             {}},
        {u"color(prophoto-rgb 0% 0 0 10%)",           {}},
        {u"color(prophoto-rgb 0% 0 0deg)",            {}},
        {u"color(prophoto-rgb 0% 0% 0deg)",           {}},
        {u"color(prophoto-rgb 40% 0 0deg)",           {}},
        {u"color(xyz 0 0 0 0)",                       {}},
        {u"color(xyz 0deg 0% 0)",                     {}},
        {u"color(xyz 0% 0 0 1)",                      {}},
        {u"color(xyz 0% 0 0 10%)",                    {}},
        {u"color(xyz 0% 0 0deg)",                     {}},
        {u"color(xyz 0% 0% 0deg)",                    {}},
        {u"color(xyz 40% 0 0deg)",                    {}},
        {u"color(xyz-d50 0 0 0 0)",                   {}},
        {u"color(xyz-d50 0deg 0% 0)",                 {}},
        {u"color(xyz-d50 0% 0 0 1)",                  {}},
        {u"color(xyz-d50 0% 0 0 10%)",                {}},
        {u"color(xyz-d50 0% 0 0deg)",                 {}},
        {u"color(xyz-d50 0% 0% 0deg)",                {}},
        {u"color(xyz-d50 40% 0 0deg)",                {}},
        {u"color(xyz-d65 0 0 0 0)",                   {}},
        {u"color(xyz-d65 0deg 0% 0)",                 {}},
        {u"color(xyz-d65 0% 0 0 1)",                  {}},
        {u"color(xyz-d65 0% 0 0 10%)",                {}},
        {u"color(xyz-d65 0% 0 0deg)",                 {}},
        {u"color(xyz-d65 0% 0% 0deg)",                {}},
        {u"color(xyz-d65 40% 0 0deg)",                {}},
        {u"lab(0% 0 0 1)",                            {}},
        {u"lab(0% 0 0 10%)",                          {}},
        {u"lab(0% 0 0deg)",                           {}},
        {u"lab(0% 0% 0deg)",                          {}},
        {u"lab(40% 0 0deg)",                          {}},
        {u"color(lab 20% 0 10 / 50%)",                {}},
        {u"oklab(0% 0 0 1)",                          {}},
        {u"oklab(0% 0 0 10%)",                        {}},
        {u"oklab(0% 0 0deg)",                         {}},
        {u"oklab(0% 0% 0deg)",                        {}},
        {u"oklab(40% 0 0deg)",                        {}},
        {u"color(oklab 20% 0 10 / 50%)",              {}},
        {u"lch(20% 10 10deg 10)",                     {}},
        {u"lch(20% 10 10deg 10 / 0.5)",               {}},
        {u"color(lch 20% 0 10 / 50%)",                {}},
        {u"oklch(20% 10 10deg 10)",                   {}},
        {u"oklch(20% 10 10deg 10 / 0.5)",             {}},
        {u"color(oklch 20% 0 10 / 50%)",              {}},
        // clang-format on
    };
    // Refusal holds even where calc() is trivial, as with calc(1.5). lab, oklab, lch and oklch
    // named as color() spaces are refused too, though their own functions are read.
    ExpectRead(rows);
}

// Far beyond sRGB, brought in by CSS Color 4's gamut mapping (OKLCH chroma reduced until the
// clipped colour is within a just-noticeable difference), not clipped channel by channel.
TEST(CssSpacesTest, MapsColoursOutsideSrgbAsCssColour4Does) {
    // oklch(70% 0.3 30) and oklch(50% 100% 330), whose 100% chroma is 0.4, expect the same bytes
    // as the direct OKLCH mapping test. oklch(62.8% 0.258 29.23) sits close to sRGB red's OKLCH
    // (0.62796, 0.25768, 29.2339); clipped, it is within a just-noticeable difference, so it gives
    // pure red. In lab(90% -80% 80%), 80% of 125 is 100, and 0.25turn is 90 degrees.
    const Row rows[] = {
        // clang-format off
        {u"oklch(70% 0.3 30)",                Rgb(255, 88, 67)},  // clipped: rgb(255, 0, 0)
        {u"oklch(62.8% 0.258 29.23)",         Rgb(255, 0, 0)},    // a hair outside: clipped
        {u"oklch(90% 0.4 140)",               Rgb(98, 255, 49)},
        {u"oklch(30% 0.4 260deg)",            Rgb(0, 0, 154)},
        {u"oklch(50% 100% 330)",              Rgb(169, 0, 164)},
        {u"oklab(60% 0.3 -0.3)",              Rgb(194, 0, 253)},
        {u"lab(50 100 0)",                    Rgb(238, 0, 125)},
        {u"lab(90% -80% 80%)",                Rgb(0, 255, 33)},
        {u"lch(60 150 270)",                  Rgb(0, 168, 208)},
        {u"lch(50% 100% 0.25turn)",           Rgb(133, 119, 0)},
        {u"color(display-p3 0 1 0)",          Rgb(0, 251, 41)},
        {u"color(display-p3 1 0 0)",          Rgb(255, 11, 12)},
        {u"color(rec2020 0 1 0)",             Rgb(0, 242, 114)},
        {u"color(a98-rgb 0 1 0)",             Rgb(0, 236, 104)},
        {u"color(prophoto-rgb 0 0 1)",        Rgb(0, 33, 35)},
        {u"color(srgb 1.2 0.5 -0.1)",         Rgb(255, 159, 107)},  // sRGB itself is mapped too
        {u"color(srgb-linear 0 0 1.5)",       Rgb(3, 65, 255)},
        {u"color(xyz-d50 0.3 0.2 0.8)",       Rgb(130, 96, 255)},
        // clang-format on
    };
    // color(srgb 1.2 0.5 -0.1) clipped channel by channel would be (255, 128, 0); the expected
    // (255, 159, 107) comes from reducing chroma at fixed OKLCH lightness and hue instead.
    ExpectRead(rows);
}

// The same colour (4A90D9) in each function, with percentages for their references (100% of
// lab's a and b is 125, of oklch's chroma 0.4), angles in other units and either case.
TEST(CssSpacesTest, ReadsEachFunctionsNumbersPercentagesAndAngles) {
    // Every row but the last five is 4A90D9 written another way: -3.9912% of lab's 125 is -4.989,
    // 29.9607% of lch's chroma reference 150 is 44.941, 4.6011rad is about 263.626 degrees,
    // -10.4325% of oklab's 0.4 is -0.04173, 279.354grad times 0.9 is 251.419 degrees, and
    // 0.69839turn times 360 is about 251.42.
    const Row rows[] = {
        // clang-format off
        {u"lab(57.774% -4.989 -44.663)",            Rgb(74, 144, 217)},
        {u"lab(57.774 -3.9912% -35.7304%)",         Rgb(74, 144, 217)},
        {u"lch(57.774% 44.941 263.626)",            Rgb(74, 144, 217)},
        {u"lch(57.774% 29.9607% 4.6011rad)",        Rgb(74, 144, 217)},
        {u"oklab(64.1% -0.04173 -0.12412)",         Rgb(74, 144, 217)},
        {u"oklab(0.641 -10.4325% -31.03%)",         Rgb(74, 144, 217)},
        {u"oklch(0.641 0.13095 251.419)",           Rgb(74, 144, 217)},
        {u"oklch(64.1% 32.7375% 251.419)",          Rgb(74, 144, 217)},
        {u"oklch(64.1% 0.13095 279.354grad)",       Rgb(74, 144, 217)},
        {u"OKLCH(64.1% 0.13095 0.69839TURN)",       Rgb(74, 144, 217)},
        {u"color(display-p3 0.35885 0.55819 0.82843)", Rgb(74, 144, 217)},
        {u"COLOR(Display-P3 35.885% 55.819% 82.843%)", Rgb(74, 144, 217)},
        {u"color(xyz .2 .2 .25)",                   Rgb(128, 121, 133)},
        {u"color(xyz 20% 20% 25%)",                 Rgb(128, 121, 133)},
        {u"lab(50% 40 59.5)",                       Rgb(191, 87, 0)},
        {u"color(srgb 1 0 0)",                      Rgb(255, 0, 0)},
        {u"oklch(64.1% 0.13095 none)",              Rgb(203, 103, 137)},  // none is 0
        // clang-format on
    };
    // Function and space names match in any case, as OKLCH, TURN and Display-P3 show, and
    // color(xyz 20% 20% 25%) reads the same as .2 .2 .25.
    ExpectRead(rows);
}

// Malformed texts are no colour: the wrong number of components, commas, a percentage where an
// angle belongs, a number with a unit, an unknown space, and relative colours.
TEST(CssSpacesTest, RefusesMalformedTexts) {
    // Each row breaks one rule: too few or too many components, commas in space-separated
    // functions, a wrong unit (a percentage or px as a hue, an angle as lightness), an empty or
    // doubled alpha slash, relative syntax with from, a missing, unknown or custom color() space,
    // a space before the bracket, an unknown function name, or a missing closing bracket.
    const Row rows[] = {
        // clang-format off
        {u"lab(50% 40)",                      {}},
        {u"lab(50% 40 59.5 1)",               {}},
        {u"lab(50%, 40, 59.5)",               {}},
        {u"oklch(70%, 0.3, 30)",              {}},
        {u"oklch(70% 0.3 30%)",               {}},
        {u"lch(50% 40 59.5px)",               {}},
        {u"oklab(50deg 0 0)",                 {}},
        {u"oklch(70% 0.3 30 /)",              {}},
        {u"oklch(70% 0.3 30 / 1 / 1)",        {}},
        {u"oklch()",                          {}},
        {u"oklch(from red l c h)",            {}},
        {u"color(srgb 1 0)",                  {}},
        {u"color(srgb, 1, 0, 0)",             {}},
        {u"color(srgb 1, 0, 0)",              {}},
        {u"color(1 0 0)",                     {}},
        {u"color(display-p4 1 0 0)",          {}},
        {u"color(--custom 1 0 0)",            {}},
        {u"color(srgb 1 0 0deg)",             {}},
        {u"color()",                          {}},
        {u"color(srgb)",                      {}},
        {u"lab (50% 40 59.5)",                {}},
        {u"laba(50% 40 59.5)",                {}},
        {u"oklch(70% 0.3 30",                 {}},
        // clang-format on
    };
    ExpectRead(rows);
}

// hsv() and cmyk(), which Quorvel writes, read back in hsl()'s syntaxes; cmyk() takes CSS
// Color 5's device-cmyk() numbers (0-1) too.
TEST(CssSpacesTest, ReadsHsvAndCmykAsQuorvelWritesThem) {
    // hsv() reads a comma list with percentages, or a space list with percentages or bare numbers;
    // an alpha of 1 is read and 0.5 is refused, and the hue may carry a unit, as 0.586turn, about
    // 211 degrees. With V 0.85, S 0.66 and hue 211, blue is 216.75, which rounds to 217, red is
    // 0.85 × 0.34 × 255 = 73.7, so 74, and green comes to 143. hsv(120, 100%, 50%) gives 127.5, so
    // 128.
    const Row rows[] = {
        // clang-format off
        {u"hsv(211, 66%, 85%)",               Rgb(74, 143, 217)},
        {u"hsv(211 66% 85%)",                 Rgb(74, 143, 217)},
        {u"hsv(211 66 85)",                   Rgb(74, 143, 217)},
        {u"HSV(0.586turn 66% 85% / 1)",       Rgb(74, 143, 217)},
        {u"hsv(0, 0%, 100%)",                 Rgb(255, 255, 255)},
        {u"hsv(120, 100%, 50%)",              Rgb(0, 128, 0)},
        {u"hsv(0, 150%, -5%)",                Rgb(0, 0, 0)},  // clamped to 0-100%
        {u"hsv(211, 66, 85)",                 {}},  // with commas, percentages
        {u"hsv(211 66% 85% / 0.5)",           {}},
        {u"hsv(211 66%)",                     {}},
        {u"cmyk(66%, 34%, 0%, 15%)",          Rgb(74, 143, 217)},
        {u"cmyk(66% 34% 0% 15%)",             Rgb(74, 143, 217)},
        {u"cmyk(0.66 0.34 0 0.15)",           Rgb(74, 143, 217)},
        {u"cmyk(0%, 0%, 0%, 100%)",           Rgb(0, 0, 0)},
        {u"cmyk(0 0 0 0)",                    Rgb(255, 255, 255)},
        {u"cmyk(150%, -10%, 0%, 0%)",         Rgb(0, 255, 255)},  // clamped to 0-100%
        {u"cmyk(66%, 34%, 0%)",               {}},
        {u"cmyk(66%, 34%, 0%, 15%, 1)",       {}},
        {u"cmyk(66% 34% 0% 15% / 1)",         {}},
        {u"cmyk(66%, 34% 0%, 15%)",           {}},
        {u"cmyk(none, 0%, 0%, 0%)",           {}},
        // clang-format on
    };
    // The cmyk() rows agree with 255 × (1 - C) × (1 - K) for red and likewise with M and Y for
    // green and blue: 66% 34% 0% 15% gives 73.7, 143.1 and 216.75, so (74, 143, 217). cmyk() needs
    // four components, commas between all of them or none, no alpha slash and no none keyword.
    ExpectRead(rows);
}

}  // namespace
}  // namespace quorvel::colour
