#include "colour/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// The formats beyond today's five, in CSS's syntax where CSS has one, the examples' colour first.
// Greys have hue 0, and their chroma is written as 0 however small it is.
TEST(NotationTest, WritesTheOtherFormats) {
    struct Row {
        ColourValue value;
        TextView hsv, hwb, cmyk, lab, lch, oklab, oklch, p3;
    };
    const Row rows[] = {
        // clang-format off
        {Rgb(74, 144, 217), u"hsv(211, 66%, 85%)", u"hwb(210.6 29% 14.9%)", u"cmyk(66%, 34%, 0%, 15%)",
         u"lab(57.77% -4.99 -44.66)", u"lch(57.77% 44.94 263.63)", u"oklab(64.1% -0.04173 -0.12412)",
         u"oklch(64.1% 0.13095 251.42)", u"color(display-p3 0.3589 0.5582 0.8284)"},
        {Rgb(0, 0, 0), u"hsv(0, 0%, 0%)", u"hwb(0 0% 100%)", u"cmyk(0%, 0%, 0%, 100%)",
         u"lab(0% 0 0)", u"lch(0% 0 0)", u"oklab(0% 0 0)", u"oklch(0% 0 0)",
         u"color(display-p3 0 0 0)"},
        {Rgb(255, 255, 255), u"hsv(0, 0%, 100%)", u"hwb(0 100% 0%)", u"cmyk(0%, 0%, 0%, 0%)",
         u"lab(100% 0 0)", u"lch(100% 0 0)", u"oklab(100% 0 0)", u"oklch(100% 0 0)",
         u"color(display-p3 1 1 1)"},
        {Rgb(255, 0, 0), u"hsv(0, 100%, 100%)", u"hwb(0 0% 0%)", u"cmyk(0%, 100%, 100%, 0%)",
         u"lab(54.29% 80.8 69.89)", u"lch(54.29% 106.84 40.86)", u"oklab(62.8% 0.22486 0.12585)",
         u"oklch(62.8% 0.25768 29.23)", u"color(display-p3 0.9175 0.2003 0.1386)"},
        {Rgb(128, 128, 128), u"hsv(0, 0%, 50%)", u"hwb(0 50.2% 49.8%)", u"cmyk(0%, 0%, 0%, 50%)",
         u"lab(53.59% 0 0)", u"lch(53.59% 0 0)", u"oklab(59.99% 0 0)", u"oklch(59.99% 0 0)",
         u"color(display-p3 0.502 0.502 0.502)"},
        {Rgb(102, 51, 153), u"hsv(270, 67%, 60%)", u"hwb(270 20% 40%)", u"cmyk(33%, 67%, 0%, 40%)",
         u"lab(32.39% 38.42 -47.69)", u"lch(32.39% 61.24 308.86)", u"oklab(44.03% 0.08818 -0.13386)",
         u"oklch(44.03% 0.1603 303.37)", u"color(display-p3 0.3737 0.2103 0.5791)"},
        {Rgb(0, 255, 255), u"hsv(180, 100%, 100%)", u"hwb(180 0% 0%)", u"cmyk(100%, 0%, 0%, 0%)",
         u"lab(90.67% -50.66 -14.96)", u"lch(90.67% 52.82 196.45)", u"oklab(90.54% -0.14944 -0.0394)",
         u"oklch(90.54% 0.15455 194.77)", u"color(display-p3 0.4584 0.9853 0.9925)"},
        // clang-format on
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NotationText(Notation::Hsv, row.value), row.hsv);
        EXPECT_EQ(NotationText(Notation::Hwb, row.value), row.hwb);
        EXPECT_EQ(NotationText(Notation::Cmyk, row.value), row.cmyk);
        EXPECT_EQ(NotationText(Notation::Lab, row.value), row.lab);
        EXPECT_EQ(NotationText(Notation::Lch, row.value), row.lch);
        EXPECT_EQ(NotationText(Notation::Oklab, row.value), row.oklab);
        EXPECT_EQ(NotationText(Notation::Oklch, row.value), row.oklch);
        EXPECT_EQ(NotationText(Notation::P3, row.value), row.p3);
    }
    for (const Notation notation : kNotations) {
        EXPECT_EQ(NotationText(notation, -1), u"") << NotationWord(notation);
        EXPECT_EQ(NotationText(notation, 0x1000000), u"") << NotationWord(notation);
    }
}

// Each component a format of the user's own may name, in the order the notation writes them,
// and its number exactly as the notation writes it, without unit or percent sign.
TEST(NotationTest, NamesAndWritesEachComponent) {
    struct Row {
        Notation notation;
        std::vector<std::string_view> components;
        std::vector<TextView> texts;  // for 4A90D9
    };
    const Row rows[] = {
        // clang-format off
        {Notation::Css,   {"r", "g", "b"},      {u"74", u"144", u"217"}},
        {Notation::Hsl,   {"h", "s", "l"},      {u"211", u"65", u"57"}},
        {Notation::Hsv,   {"h", "s", "v"},      {u"211", u"66", u"85"}},
        {Notation::Hwb,   {"h", "w", "b"},      {u"210.6", u"29", u"14.9"}},
        {Notation::Cmyk,  {"c", "m", "y", "k"}, {u"66", u"34", u"0", u"15"}},
        {Notation::Lab,   {"l", "a", "b"},      {u"57.77", u"-4.99", u"-44.66"}},
        {Notation::Lch,   {"l", "c", "h"},      {u"57.77", u"44.94", u"263.63"}},
        {Notation::Oklab, {"l", "a", "b"},      {u"64.1", u"-0.04173", u"-0.12412"}},
        {Notation::Oklch, {"l", "c", "h"},      {u"64.1", u"0.13095", u"251.42"}},
        {Notation::P3,    {"r", "g", "b"},      {u"0.3589", u"0.5582", u"0.8284"}},
        {Notation::Decimal, {}, {}},
        {Notation::Code,    {}, {}},
        {Notation::Web,     {}, {}},
        // clang-format on
    };
    for (const Row& row : rows) {
        const auto components = NotationComponents(row.notation);
        EXPECT_EQ(std::vector(components.begin(), components.end()), row.components)
            << NotationWord(row.notation);
        for (std::size_t i = 0; i < row.components.size(); ++i) {
            EXPECT_EQ(NotationComponentText(row.notation, row.components[i], Rgb(74, 144, 217)),
                      row.texts[i])
                << NotationWord(row.notation) << '.' << row.components[i];
        }
        EXPECT_EQ(NotationComponentText(row.notation, "x", Rgb(74, 144, 217)), u"");
    }
    EXPECT_EQ(NotationComponentText(Notation::Hsl, "h", -1), u"");
    // A grey's hue is written as 0, as in the whole text.
    EXPECT_EQ(NotationComponentText(Notation::Oklch, "h", Rgb(128, 128, 128)), u"0");
}

// The words --format takes and the settings name formats by; each notation's read-back bound.
TEST(NotationTest, WordsAndReadBackOfEveryNotation) {
    for (const Notation notation : kNotations) {
        EXPECT_EQ(NotationOfWord(NotationWord(notation)), notation) << NotationWord(notation);
    }
    EXPECT_EQ(NotationOfWord("oklch"), Notation::Oklch);
    EXPECT_EQ(NotationOfWord("p3"), Notation::P3);
    EXPECT_EQ(NotationOfWord("OKLCH"), std::nullopt);
    EXPECT_EQ(NotationOfWord("display-p3"), std::nullopt);
    EXPECT_EQ(NotationOfWord(""), std::nullopt);
    EXPECT_TRUE(IsWritten(Notation::P3));
    EXPECT_EQ(NotationReadBackDrift(Notation::Decimal), std::nullopt);
    EXPECT_EQ(NotationReadBackDrift(Notation::Web), 0);
    EXPECT_EQ(NotationReadBackDrift(Notation::Oklch), 0);
    EXPECT_EQ(NotationReadBackDrift(Notation::Hsl), 5);
    EXPECT_EQ(NotationReadBackDrift(Notation::Hsv), 3);
    EXPECT_EQ(NotationReadBackDrift(Notation::Cmyk), 2);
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
