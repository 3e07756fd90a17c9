#include "colour/notation.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel::colour {
namespace {

TEST(NotationTest, WritesEachNotation) {
    struct Row {
        ColourValue value;
        TextView decimal, code, web, css;
    };
    const Row rows[] = {
        // clang-format off
        {0xD9904A, u"14258250", u"4A90D9", u"#4A90D9", u"rgb(74, 144, 217)"},
        {0,        u"0",        u"000000", u"#000000", u"rgb(0, 0, 0)"},
        {0xFFFFFF, u"16777215", u"FFFFFF", u"#FFFFFF", u"rgb(255, 255, 255)"},
        {0x0C0B0A, u"789258",   u"0A0B0C", u"#0A0B0C", u"rgb(10, 11, 12)"},
        // clang-format on
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NotationText(Notation::Decimal, row.value), row.decimal);
        EXPECT_EQ(NotationText(Notation::Code, row.value), row.code);
        EXPECT_EQ(NotationText(Notation::Web, row.value), row.web);
        EXPECT_EQ(NotationText(Notation::Css, row.value), row.css);
        // The decimal value is written, never read: six decimal digits would read as a code.
        for (const Notation notation : {Notation::Code, Notation::Web, Notation::Css}) {
            EXPECT_EQ(ColourOfNotation(NotationText(notation, row.value)), row.value);
        }
    }
    EXPECT_EQ(NotationText(Notation::Web, -1), u"");
    EXPECT_EQ(NotationText(Notation::Css, 0x1000000), u"");
}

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
        // Near misses.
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
        {u"0x4A90D9",            {}},
        {u"rgb(256, 0, 0)",      {}},
        {u"rgb(-1, 0, 0)",       {}},
        {u"rgb(1, 2)",           {}},
        {u"rgb(1, 2, 3, 4)",     {}},
        {u"rgb(1, 2, 3",         {}},
        {u"rgb(1, 2, 3))",       {}},
        {u"rgb (1, 2, 3)",       {}},
        {u"rgba(1, 2, 3)",       {}},
        {u"rgb(1.5, 2, 3)",      {}},
        {u"rgb(１, 2, 3)",       {}},
        {u"rgb(99999999999, 0, 0)", {}},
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
