/*
 * Checks how a text of "name = template" lines is read into user formats, and how each template's
 * brace placeholders are written for a colour. It also checks how bad lines are skipped with their
 * line number, name and reason, and how built-in and user format words are listed and looked up
 * together. The Expanded helper turns one template into a one-line file, so a table row can expect
 * either the written text or the reason its line was skipped.
 */
#include "colour/user_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quorvel::colour {
namespace {

constexpr ColourValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red + green * 256 + blue * 65536;
}
constexpr ColourValue kSteelBlue = Rgb(70, 130, 180);

// Each non-ASCII unit becomes '?', so failure messages stay plain char text. A character outside
// the basic plane shows as two '?'.
std::string Printable(TextView text) {
    std::string out;
    for (const char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// One format alone, written for `value`; the reason where its line was skipped.
Text Expanded(TextView templateText, ColourValue value) {
    // Prefixing "f = " makes a one-line definition named f. A skipped line returns its reason, and
    // "nothing" marks a text that gave neither a format nor a skip.
    const UserFormats formats = ReadUserFormats(u"f = " + Text(templateText));
    if (!formats.skipped.empty()) {
        return u"skipped: " + formats.skipped.front().reason;
    }
    return formats.formats.empty() ? u"nothing" : UserFormatText(formats.formats.front(), value);
}

TEST(UserFormatsTest, ExpandsEveryPlaceholder) {
    struct Row {
        TextView templateText;
        ColourValue value;
        TextView expected;
    };
    // R, G and B give two upper-case hex digits, rx two lower-case ones, r plain decimal, and rf
    // the component over 255 to three decimals: 70/255 = 0.2745 gives 0.275 and 1/255 = 0.0039
    // gives 0.004. The template is trimmed at both ends, while spaces inside braces make an
    // unknown placeholder.
    const Row rows[] = {
        // clang-format off
        {u"Color(0xFF{R}{G}{B})",            kSteelBlue,        u"Color(0xFF4682B4)"},
        {u"vec3({rf}, {gf}, {bf})",          kSteelBlue,        u"vec3(0.275, 0.510, 0.706)"},
        {u"{r} {g} {b}",                     kSteelBlue,        u"70 130 180"},
        {u"0x{rx}{gx}{bx}",                  Rgb(171, 205, 239), u"0xabcdef"},
        {u"{R}{G}{B}",                       Rgb(171, 205, 239), u"ABCDEF"},
        // The ends of every range, and leading zeros kept.
        {u"{r},{R},{rx},{rf}",               Rgb(0, 0, 0),      u"0,00,00,0.000"},
        {u"{b},{B},{bx},{bf}",               Rgb(0, 0, 255),    u"255,FF,ff,1.000"},
        {u"{gf} {gx}",                       Rgb(0, 1, 0),      u"0.004 01"},
        // 127.5 is between two thousandths: 0.498 and 0.502, each the nearest.
        {u"{rf} {gf}",                       Rgb(127, 128, 0),  u"0.498 0.502"},
        // Braces doubled are braces; everything else is kept as it is, spaces and all inside.
        {u"{{ \"r\": {r} }}",                Rgb(1, 2, 3),      u"{ \"r\": 1 }"},
        {u"{{{r}}}",                         Rgb(1, 2, 3),      u"{1}"},
        {u"#{R}{G}{B} = 色",                 Rgb(1, 2, 3),      u"#010203 = 色"},
        {u"  padded  ",                      Rgb(1, 2, 3),      u"padded"},
        // A component of a built-in notation, as that notation writes it.
        {u"hsl({hsl.h} {hsl.s}% {hsl.l}%)",   kSteelBlue,        u"hsl(207 44% 49%)"},
        {u"{oklch.c}/{cmyk.k}/{p3.r}",       kSteelBlue,        u"0.09934/29/0.3318"},
        // A line that is no format.
        {u"{x}",                             Rgb(1, 2, 3),      u"skipped: unknown placeholder {x}"},
        {u"{ r }",                           Rgb(1, 2, 3),      u"skipped: unknown placeholder { r }"},
        {u"{hsl.q}",                         Rgb(1, 2, 3),      u"skipped: unknown placeholder {hsl.q}"},
        {u"{nope.h}",                        Rgb(1, 2, 3),      u"skipped: unknown placeholder {nope.h}"},
        {u"{RF}",                            Rgb(1, 2, 3),      u"skipped: unknown placeholder {RF}"},
        {u"{}",                              Rgb(1, 2, 3),      u"skipped: unknown placeholder {}"},
        {u"{r",                              Rgb(1, 2, 3),      u"skipped: a { without its }; write {{ for a brace"},
        {u"r}",                              Rgb(1, 2, 3),      u"skipped: a } without its {; write }} for a brace"},
        {u"",                                Rgb(1, 2, 3),      u"skipped: no template after ="},
        // clang-format on
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Expanded(row.templateText, row.value), row.expected)
            << Printable(row.templateText);
    }
}

// Each component of each notation, named "word.component", must expand exactly as
// NotationComponentText writes it. The angle brackets show that nothing is added or lost around
// the placeholder.
TEST(UserFormatsTest, EveryComponentOfEveryNotationIsAPlaceholderWrittenAsTheNotationWritesIt) {
    for (const Notation notation : kNotations) {
        for (const std::string_view component : NotationComponents(notation)) {
            const std::string name =
                std::string(NotationWord(notation)) + "." + std::string(component);
            for (const ColourValue value : {Rgb(74, 144, 217), Rgb(0, 0, 0), Rgb(255, 255, 255)}) {
                EXPECT_EQ(Expanded(u"<{" + Text(name.begin(), name.end()) + u"}>", value),
                          u"<" + NotationComponentText(notation, component, value) + u">")
                    << name;
            }
        }
    }
}

TEST(UserFormatsTest, SkipsEachBadLineWithItsNumberAndReasonAndKeepsTheOthers) {
    // Lines are numbered from 1, counting blank lines and comment lines. A "\r\n" ending still
    // gives a working glsl format. A line starting with # after spaces is a comment, so its {x} is
    // never checked. A second flutter is skipped while the first is kept, and built-in words such
    // as hex cannot be reused.
    const UserFormats formats = ReadUserFormats(
        u"# formats of my own\n"
        u"flutter = Color(0xFF{R}{G}{B})\n"
        u"\n"
        u"no equals sign\n"
        u"  = {r}\n"
        u"bad name! = {r}\n"
        u"hex = {R}\n"
        u"glsl = vec3({rf}, {gf}, {bf})\r\n"
        u"broken = {red}\n"
        u"flutter = {r}\n"
        u"   # an indented comment = {x}\n"
        u"css-var_2 = --c: #{R}{G}{B};");
    ASSERT_EQ(formats.formats.size(), 3U);
    EXPECT_EQ(formats.formats[0].name, "flutter");
    EXPECT_EQ(formats.formats[1].name, "glsl");
    EXPECT_EQ(formats.formats[2].name, "css-var_2");
    EXPECT_EQ(UserFormatText(formats.formats[1], kSteelBlue), u"vec3(0.275, 0.510, 0.706)");
    EXPECT_EQ(UserFormatText(formats.formats[2], kSteelBlue), u"--c: #4682B4;");

    struct Skipped {
        int line;
        std::string name;
        TextView reason;
    };
    // The name is empty when the line is skipped before a valid name is read: no "=", nothing
    // before it, or a name with other characters.
    const Skipped expected[] = {
        {4, "", u"no = between a name and a template"},
        {5, "", u"no name before ="},
        {6, "", u"the name 'bad name!' may hold only letters, digits, - and _"},
        {7, "hex", u"'hex' is a built-in format"},
        {9, "broken", u"unknown placeholder {red}"},
        {10, "flutter", u"'flutter' is defined on an earlier line"},
    };
    ASSERT_EQ(formats.skipped.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(formats.skipped[i].line, expected[i].line);
        EXPECT_EQ(formats.skipped[i].name, expected[i].name) << expected[i].line;
        EXPECT_EQ(formats.skipped[i].reason, expected[i].reason) << expected[i].line;
    }
    // SkippedNamed finds skipped lines only by a non-empty name. Skipped lines without a name
    // cannot be found with "", and a format that was kept is not among the skipped.
    EXPECT_NE(formats.SkippedNamed("broken"), nullptr);
    EXPECT_EQ(formats.SkippedNamed(""), nullptr);
    EXPECT_EQ(formats.SkippedNamed("glsl"), nullptr);
}

// FormatWords lists the built-in written notations first, starting with "decimal", then the user
// formats in file order. The user format "web" is accepted and listed as a user word, which the
// size check confirms.
TEST(UserFormatsTest, EveryWordNamesOneFormatBuiltInFirst) {
    const UserFormats user = ReadUserFormats(u"web = #{R}{G}{B}\nshort = {r}");
    const std::vector<std::string> words = FormatWords(user);
    // The number of written notations is where the user words begin in the list.
    const auto written = static_cast<std::size_t>(std::ranges::count_if(kNotations, IsWritten));
    ASSERT_EQ(words.size(), written + 2);
    EXPECT_EQ(words.front(), "decimal");
    EXPECT_EQ(words[written], "web");
    EXPECT_EQ(words.back(), "short");
    // FormatText looks a word up among both built-in and user formats, and gives no text for an
    // unknown word.
    EXPECT_EQ(FormatText(user, "hex", kSteelBlue), u"#4682B4");
    EXPECT_EQ(FormatText(user, "web", kSteelBlue), u"#4682B4");
    EXPECT_EQ(FormatText(user, "short", kSteelBlue), u"70");
    EXPECT_EQ(FormatText(user, "unknown", kSteelBlue), std::nullopt);
}

}  // namespace
}  // namespace quorvel::colour
