#include "colour/notation.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel::colour {
namespace {

// Red, green and blue in the order the web writes them.
constexpr ColourValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red + green * 256 + blue * 65536;
}

TEST(NotationTest, WritesEachNotation) {
    struct Row {
        ColourValue value;
        TextView decimal, code, web, css, hsl;
    };
    const Row rows[] = {
        // clang-format off
        {0xD9904A, u"14258250", u"4A90D9", u"#4A90D9", u"rgb(74, 144, 217)",  u"hsl(211, 65%, 57%)"},
        {0,        u"0",        u"000000", u"#000000", u"rgb(0, 0, 0)",       u"hsl(0, 0%, 0%)"},
        {0xFFFFFF, u"16777215", u"FFFFFF", u"#FFFFFF", u"rgb(255, 255, 255)", u"hsl(0, 0%, 100%)"},
        {0x0C0B0A, u"789258",   u"0A0B0C", u"#0A0B0C", u"rgb(10, 11, 12)",    u"hsl(210, 9%, 4%)"},
        {0x0000FF, u"255",      u"FF0000", u"#FF0000", u"rgb(255, 0, 0)",     u"hsl(0, 100%, 50%)"},
        // A hue of 359.76 rounds to 360, which is 0.
        {0x0100FF, u"65791",    u"FF0001", u"#FF0001", u"rgb(255, 0, 1)",     u"hsl(0, 100%, 50%)"},
        {0x808080, u"8421504",  u"808080", u"#808080", u"rgb(128, 128, 128)", u"hsl(0, 0%, 50%)"},
        // Exact halves round up: a saturation of 12.5% and a hue of 7.5.
        {0x070709, u"460553",   u"090707", u"#090707", u"rgb(9, 7, 7)",       u"hsl(0, 13%, 3%)"},
        {0x000108, u"264",      u"080100", u"#080100", u"rgb(8, 1, 0)",       u"hsl(8, 100%, 2%)"},
        {0x993366, u"10040166", u"663399", u"#663399", u"rgb(102, 51, 153)",  u"hsl(270, 50%, 40%)"},
        // clang-format on
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NotationText(Notation::Decimal, row.value), row.decimal);
        EXPECT_EQ(NotationText(Notation::Code, row.value), row.code);
        EXPECT_EQ(NotationText(Notation::Web, row.value), row.web);
        EXPECT_EQ(NotationText(Notation::Css, row.value), row.css);
        EXPECT_EQ(NotationText(Notation::Hsl, row.value), row.hsl);
        // The decimal value is written, never read: six decimal digits would read as a code.
        for (const Notation notation : {Notation::Code, Notation::Web, Notation::Css}) {
            EXPECT_EQ(ColourOfNotation(NotationText(notation, row.value)), row.value);
        }
    }
    EXPECT_EQ(NotationText(Notation::Web, -1), u"");
    EXPECT_EQ(NotationText(Notation::Css, 0x1000000), u"");
    EXPECT_EQ(NotationText(Notation::Hsl, -1), u"");
}

// Every text a paste, a drop or --convert may meet, with the colour it stands for or none.
// The web's forms follow CSS Color 4, its examples and its edge cases.
TEST(NotationTest, ReadsWhatAUserPastesAndRejectsTheRest) {
    const std::pair<TextView, std::optional<ColourValue>> rows[] = {
        // clang-format off
        {u"4A90D9",              0xD9904A},
        {u"4a90d9",              0xD9904A},
        {u"４Ａ９０Ｄ９",        0xD9904A},  // full-width, as the code field takes it
        {u"#4A90D9",             0xD9904A},
        {u"#4a90D9",             0xD9904A},
        {u"#FFF",                0xFFFFFF},
        {u"#a3c",                0xCC33AA},
        {u"rgb(74, 144, 217)",   0xD9904A},
        {u"rgb(10,20,30)",       0x1E140A},
        {u"RGB( 10 , 20 , 30 )", 0x1E140A},
        {u"rgb(0,0,0)",          0},
        {u"rgb(255, 255, 255)",  0xFFFFFF},
        {u"rgb(007, 0, 0)",      7},
        // Surrounding white space, as copied from a terminal or a document.
        {u"  #4A90D9\n",         0xD9904A},
        {u"\t4A90D9\r\n",        0xD9904A},
        {u"\u3000#FFF\u3000",    0xFFFFFF},
        // Colour names, in any case; only the opaque ones.
        {u"steelblue",           Rgb(70, 130, 180)},
        {u"  SteelBlue\n",       Rgb(70, 130, 180)},
        {u"rebeccapurple",       Rgb(102, 51, 153)},
        {u"\u3000navy\u3000",    Rgb(0, 0, 128)},
        {u"grey",                Rgb(128, 128, 128)},
        {u"maroon",              Rgb(128, 0, 0)},  // six letters, not a code
        {u"lightgoldenrodyellow", Rgb(250, 250, 210)},
        {u"transparent",         {}},
        {u"currentcolor",        {}},
        {u"Canvas",              {}},  // a system colour, which depends on the desktop
        {u"steel blue",          {}},
        {u"redd",                {}},
        {u"red;",                {}},
        {u"ＲＥＤ",              {}},
        // Hexadecimal with an alpha, which must be full.
        {u"#4A90D9FF",           0xD9904A},
        {u"#4a90d9ff",           0xD9904A},
        {u"#a3cf",               0xCC33AA},
        {u"#４Ａ９０Ｄ９ＦＦ",   0xD9904A},
        {u"#4A90D9FE",           {}},
        {u"#4A90D900",           {}},
        {u"#a3ce",               {}},
        {u"#123456789",          {}},
        // rgb() and rgba(): numbers or percentages, commas or spaces, clamped to 0-255.
        {u"rgb(74 144 217)",     0xD9904A},
        {u"rgba(74 144 217)",    0xD9904A},
        {u"rgba(1, 2, 3)",       Rgb(1, 2, 3)},
        {u"rgb(100% 0% 0%)",     Rgb(255, 0, 0)},
        {u"rgb(50%, 50%, 50%)",  Rgb(128, 128, 128)},  // 127.5, halves up
        {u"rgb(20% 90% 55%)",    Rgb(51, 230, 140)},
        {u"rgb(256, 0, 0)",      Rgb(255, 0, 0)},
        {u"rgb(-1, 0, 0)",       Rgb(0, 0, 0)},
        {u"rgb(300 -20 127.5)",  Rgb(255, 0, 128)},
        {u"rgb(150%, -10%, 50%)", Rgb(255, 0, 128)},
        {u"rgb(99999999999, 0, 0)", Rgb(255, 0, 0)},
        {u"rgb(1e999 0 -1e999)", Rgb(255, 0, 0)},
        {u"rgb(1.5, 2, 3)",      Rgb(2, 2, 3)},
        {u"rgb(127.49 0 0)",     Rgb(127, 0, 0)},
        {u"rgb(1e2 1e-2 1E1)",   Rgb(100, 0, 10)},
        {u"rgb(+10 .5 -0)",      Rgb(10, 1, 0)},
        {u"rgb(10%20%30%)",      Rgb(26, 51, 77)},  // three tokens without spaces
        {u"rgb(50% 128 none)",   Rgb(128, 128, 0)},  // mixed kinds, and none is 0
        {u"rgb(none none none)", Rgb(0, 0, 0)},
        {u"rgb(100%, 0, 0)",     {}},  // with commas the kinds cannot mix
        {u"rgb(none, 0, 0)",     {}},  // nor is none allowed
        {u"rgb(1.5px 2 3)",      {}},
        {u"rgb(5. 0 0)",         {}},
        {u"rgb(1e 0 0)",         {}},
        {u"rgb(calc(1) 2 3)",    {}},
        {u"rgb(1 2 3 /* x */)",  {}},
        {u"rgb(１, 2, 3)",       {}},
        // An alpha of 1 or 100% (or more, clamped to 1); anything translucent is no colour.
        {u"rgb(74 144 217 / 1)", 0xD9904A},
        {u"rgb(74 144 217/100%)", 0xD9904A},
        {u"rgba(74, 144, 217, 1.0)", 0xD9904A},
        {u"rgba(74, 144, 217, 100%)", 0xD9904A},
        {u"rgb(1, 2, 3, 4)",     Rgb(1, 2, 3)},
        {u"rgb(1 2 3 / 150%)",   Rgb(1, 2, 3)},
        {u"rgb(74 144 217 / 0.999)", {}},
        {u"rgba(74, 144, 217, 0.999)", {}},
        {u"rgb(74 144 217 / 99.9%)", {}},
        {u"rgb(0 0 0 / 0)",      {}},
        {u"rgb(0 0 0 / none)",   {}},  // none is 0
        {u"rgb(0 0 0 / -1)",     {}},
        // Commas missing, doubled or mixed with the other syntax.
        {u"rgb(1, 2 3)",         {}},
        {u"rgb(1 2, 3)",         {}},
        {u"rgb(1, 2, 3 / 1)",    {}},
        {u"rgb(1 2 3, 1)",       {}},
        {u"rgb(1,,2,3)",         {}},
        {u"rgb(1, 2, 3,)",       {}},
        {u"rgb(,1, 2, 3)",       {}},
        {u"rgb(1 2)",            {}},
        {u"rgb(1 2 3 4)",        {}},
        {u"rgb(1 2 3 /)",        {}},
        {u"rgb(1 2 3 / 1 / 1)",  {}},
        {u"rgb()",               {}},
        // hsl() and hsla(): hue in degrees or any angle unit, saturation clamped at 0 only.
        {u"hsl(0deg 100% 50%)",  Rgb(255, 0, 0)},
        {u"hsl(120, 100%, 50%)", Rgb(0, 255, 0)},
        {u"hsl(120deg 100% 25%)", Rgb(0, 128, 0)},
        {u"hsl(120deg 75% 85%)", Rgb(188, 245, 188)},
        {u"hsl(30 60% 40%)",     Rgb(163, 102, 41)},
        {u"hsl(0 80% 50%)",      Rgb(230, 26, 26)},  // 25.5, which binary puts a hair below
        {u"hsl(286, 60%, 67%)",  Rgb(198, 120, 221)},
        {u"hsl(150 77.78% 55%)", Rgb(51, 230, 140)},
        {u"HSL(90DEG 100% 50%)", Rgb(128, 255, 0)},
        {u"hsl(200grad 100% 50%)", Rgb(0, 255, 255)},
        {u"hsl(0.5turn 100% 50%)", Rgb(0, 255, 255)},
        {u"hsl(3.14159265358979rad 100% 50%)", Rgb(0, 255, 255)},
        {u"hsl(-0.25turn 100% 50%)", Rgb(128, 0, 255)},
        {u"hsl(1turn 100% 50%)", Rgb(255, 0, 0)},
        {u"hsl(-120 100% 50%)",  Rgb(0, 0, 255)},
        {u"hsl(480, 100%, 50%)", Rgb(0, 255, 0)},
        {u"hsl(-540 0 0)",       Rgb(0, 0, 0)},
        {u"hsl(1e999 100% 50%)", Rgb(255, 0, 0)},  // an infinite hue is 0
        {u"hsl(120deg, 100%, 25%)", Rgb(0, 128, 0)},
        {u"hsl(120 100 25)",     Rgb(0, 128, 0)},  // numbers, in the syntax with spaces
        {u"hsla(120, 100%, 25%, 1)", Rgb(0, 128, 0)},
        {u"hsl(120 100% 25% / 100%)", Rgb(0, 128, 0)},
        {u"hsl(0, -50%, 40%)",   Rgb(102, 102, 102)},
        {u"hsl(30, -50%, 60%)",  Rgb(153, 153, 153)},
        {u"hsl(0 200% 25%)",     Rgb(191, 0, 0)},  // a saturation over 100% is kept
        {u"hsl(0 100% 150%)",    Rgb(255, 255, 255)},
        {u"hsl(0 100% -50%)",    Rgb(0, 0, 0)},
        {u"hsl(none 100% 50%)",  Rgb(255, 0, 0)},
        {u"hsl(120 none 50%)",   Rgb(128, 128, 128)},
        {u"hsl(120, 100, 25)",   {}},  // with commas, percentages only
        {u"hsl(120, 100%, 25)",  {}},
        {u"hsl(none, 100%, 50%)", {}},
        {u"hsl(120 100% 25% / none)", {}},
        {u"hsla(120, 100%, 25%, 0.5)", {}},
        {u"hsl(120px 100% 50%)", {}},
        {u"hsl(120 deg 100% 50%)", {}},
        {u"hsl(120 100% 50% 1)", {}},
        {u"hsl(120 100%)",       {}},
        // hwb(): spaces only; whiteness and blackness of 100% or more together make a grey.
        {u"hwb(0 0% 0%)",        Rgb(255, 0, 0)},
        {u"hwb(150 20% 10%)",    Rgb(51, 230, 140)},
        {u"hwb(0 20% 40%)",      Rgb(153, 51, 51)},
        {u"hwb(120deg 0% 50% / 1)", Rgb(0, 128, 0)},
        {u"hwb(45 40% 80%)",     Rgb(85, 85, 85)},
        {u"hwb(0 0% 90%)",       Rgb(26, 0, 0)},  // 25.5 again
        {u"hwb(90 50% 50%)",     Rgb(128, 128, 128)},
        {u"hwb(none none none)", Rgb(255, 0, 0)},
        {u"hwb(0.5turn 0 0)",    Rgb(0, 255, 255)},
        {u"hwb(0, 0%, 0%)",      {}},
        {u"hwb(0 0% 0% / 0.5)",  {}},
        {u"hwba(0 0% 0%)",       {}},
        // Near misses and junk.
        {u"#12345",              {}},
        {u"#1234567",            {}},
        {u"#12",                 {}},
        {u"#",                   {}},
        {u"##FFF",               {}},
        {u"# FFF",               {}},
        {u"4A 90D9",             {}},
        {u"GG0000",              {}},
        {u"12345678",            {}},
        {u"12345",               {}},
        {u"FFF",                 {}},
        {u"0x4A90D9",            {}},
        {u"rgb(1, 2, 3",         {}},
        {u"rgb(1, 2, 3))",       {}},
        {u"rgb (1, 2, 3)",       {}},
        {u"rgb(1 2 3) red",      {}},
        {u"red green",           {}},
        {u"rgb",                 {}},
        {u"()",                  {}},
        {u"lab(50% 40 59.5)",    Rgb(191, 87, 0)},  // CSS Color 4's other spaces are read too
        {u"color(srgb 1 0 0)",   Rgb(255, 0, 0)},
        {u"hello",               {}},
        {u"",                    {}},
        {u" \n\t ",              {}},
        // clang-format on
    };
    for (const auto& [text, value] : rows) {
        const std::string utf8(text.begin(), text.end());  // readable enough for ASCII rows
        EXPECT_EQ(ColourOfNotation(text), value) << utf8;
    }
}

TEST(NotationTest, ALongTextIsNoColourWhateverItEndsWith) {
    EXPECT_EQ(ColourOfNotation(Text(5000, u'A')), std::nullopt);
    EXPECT_EQ(ColourOfNotation(Text(5000, u' ') + u"#FFF"), std::nullopt);
}

}  // namespace
}  // namespace quorvel::colour
