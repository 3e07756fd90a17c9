// The recent colours without a window: which of the user's actions the panel reports as a
// colour taken, the list those make, and the file's text read and written.
#include "recent/recent_colours.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "panel/panel.h"
#include "panel_state.h"

namespace quorvel::panel {
namespace {

using colour::ColourValue;
using recent::kRecentColoursReadLimit;
using recent::ReadRecentColours;
using recent::RecentColours;
using recent::RecentColoursText;
using Colours = std::vector<ColourValue>;

// Colours in the panel's native order, red in the low byte.
constexpr ColourValue kOrange = 0x0080FF;  // #FF8000
constexpr ColourValue kSky = 0xD9904A;     // #4A90D9
constexpr ColourValue kBlack = 0x000000;
constexpr ColourValue kWhite = 0xFFFFFF;

// Records only the ColourTaken reports, in order; the other observer calls are ignored.
class TakenColours : public PanelObserver {
public:
    void TextWritten(TextField, const colour::Text&) override {}
    void SliderWritten(SliderField, std::int32_t) override {}
    void BackgroundWritten(ColourValue) override {}
    void ColourTaken(ColourValue colour) override { taken.push_back(colour); }
    Colours taken;
};

TEST(ColourTakenTest, OnlyTheUsersChoicesOfAWholeColourAreReported) {
    // Textf_KeyPress takes the key's character code, and 13 is Enter.
    constexpr std::int16_t kEnter = 13;
    const struct {
        const char* what;
        std::function<void(Panel&, ScriptedChooser&)> act;
        Colours taken;
    } rows[] = {
        {"a colour applied (paste, drop, screen pick)",
         [](Panel& p, ScriptedChooser&) { p.ApplyColour(kSky); },
         {kSky}},
        {"the same colour applied twice",
         [](Panel& p, ScriptedChooser&) {
             // The panel reports every application, so a repeat is reported again; only
             // RecentColours drops repeats.
             p.ApplyColour(kOrange);
             p.ApplyColour(kOrange);
         },
         {kOrange, kOrange}},
        {"black, which is also the start",
         [](Panel& p, ScriptedChooser&) { p.ApplyColour(kBlack); },
         {kBlack}},
        {"a value that is no colour",
         [](Panel& p, ScriptedChooser&) { p.ApplyColour(0x1000000); },
         {}},
        {"the dialog's OK",
         [](Panel& p, ScriptedChooser& c) {
             // The chooser's answer is set before the click that asks for it.
             c.Confirm(kWhite);
             p.Command1_Click(c);
         },
         {kWhite}},
        {"the dialog cancelled or failing",
         [](Panel& p, ScriptedChooser& c) {
             // Each script is followed by its own click; neither a cancel nor a failure reports
             // anything.
             c.Cancel();
             p.Command1_Click(c);
             c.Fail();
             p.Command1_Click(c);
         },
         {}},
        {"a code and Enter",
         [](Panel& p, ScriptedChooser&) {
             // A lower-case code is accepted: "ff8000" reports kOrange.
             p.SetTypedCode(u"ff8000");
             p.Textf_KeyPress(kEnter);
         },
         {kOrange}},
        {"a code and another key, or no code and Enter",
         [](Panel& p, ScriptedChooser&) {
             // Only Enter reports, and only with a whole six-digit code, so "FF80" with Enter is
             // rejected.
             p.SetTypedCode(u"FF8000");
             p.Textf_KeyPress('a');
             p.SetTypedCode(u"FF80");
             p.Textf_KeyPress(kEnter);
         },
         {}},
        {"slider moves",
         [](Panel& p, ScriptedChooser&) {
             // Every slider through four positions, its ends included, reports nothing, as no
             // slider move is a choice of a whole colour.
             for (const SliderField slider : kSliderFields) {
                 for (const int position : {10, 255, 0, 128}) {
                     MoveSliderAsUser(p, slider, position);
                 }
             }
         },
         {}},
        {"slider moves, then a paste",
         [](Panel& p, ScriptedChooser&) {
             // The colour the sliders made is never reported; only the paste that follows it is.
             MoveSliderAsUser(p, SliderField::Slider3, 200);
             MoveSliderAsUser(p, SliderField::Slider1, 30);
             p.ApplyColour(kSky);
         },
         {kSky}},
    };
    for (const auto& row : rows) {
        // Each row gets a new panel, chooser and observer, so no report or script carries over
        // between rows.
        Panel panel(0x123456);
        ScriptedChooser chooser;
        TakenColours observer;
        panel.SetObserver(&observer);
        row.act(panel, chooser);
        EXPECT_EQ(observer.taken, row.taken) << row.what;
    }
}

TEST(ColourTakenTest, ReportingChangesNoHandlersResult) {
    Panel watched(0x123456), unwatched(0x123456);
    TakenColours observer;
    watched.SetObserver(&observer);
    ScriptedChooser chooser;
    // The same actions run on both panels; the chooser is confirmed again before each click.
    for (Panel* panel : {&watched, &unwatched}) {
        chooser.Confirm(kWhite);
        panel->Command1_Click(chooser);
        panel->ApplyColour(kSky);
        MoveSliderAsUser(*panel, SliderField::Slider2, 3);
        panel->SetTypedCode(u"ff8000");
        panel->Textf_KeyPress(13);
    }
    // Equal state shows that having an observer changes no handler's effect on the panel.
    EXPECT_EQ(PanelState::Of(watched), PanelState::Of(unwatched));
    // The slider move adds no report, so one pass gives three colours.
    EXPECT_EQ(observer.taken, (Colours{kWhite, kSky, kOrange}));
}

// The twelve colours 0x000001 to 0x00000C, newest (the last added) first.
Colours Twelve() {
    Colours colours;
    // Counting down puts 12 first, as adding 1 to 12 in order leaves 12 the newest.
    for (ColourValue c = 12; c >= 1; --c) {
        colours.push_back(c);
    }
    return colours;
}

TEST(RecentColoursTest, AddingKeepsTwelveDistinctColoursNewestFirst) {
    const struct {
        const char* what;
        Colours added;  // oldest first
        Colours expected;
        int changes;  // how many of the additions changed the list
    } rows[] = {
        {"nothing", {}, {}, 0},
        {"one", {kSky}, {kSky}, 1},
        {"in turn", {kSky, kOrange, kBlack}, {kBlack, kOrange, kSky}, 3},
        {"the newest again", {kSky, kOrange, kOrange}, {kOrange, kSky}, 2},
        {"an older one again moves to the front",
         {kSky, kOrange, kWhite, kSky},
         {kSky, kWhite, kOrange},
         4},
        {"twelve", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, Twelve(), 12},
        {"thirteen: the oldest goes", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, Twelve(), 13},
        {"twelve, then the oldest again",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1},
         {1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
         13},
        {"not colours", {-1, 0x1000000, kSky, 0x7FFFFFFF}, {kSky}, 1},
    };
    for (const auto& row : rows) {
        RecentColours recent;
        int changes = 0;
        for (const ColourValue colour : row.added) {
            // Add returns whether the list changed: adding the front colour again returns false,
            // moving an older one forward returns true, and values outside 0 to 0xFFFFFF, such as
            // -1 or 0x1000000, are refused with false.
            changes += recent.Add(colour) ? 1 : 0;
        }
        EXPECT_EQ(recent.Colours(), row.expected) << row.what;
        EXPECT_EQ(changes, row.changes) << row.what;
    }
}

TEST(RecentColoursTest, ClearSaysWhetherThereWasAnythingToForget) {
    RecentColours recent;
    // Clear returns true only when there were colours to drop.
    EXPECT_FALSE(recent.Clear());
    recent.Add(kSky);
    EXPECT_TRUE(recent.Clear());
    EXPECT_TRUE(recent.IsEmpty());
}

TEST(RecentColoursTest, TheFilesTextIsOneUpperCaseCodeALineNewestFirst) {
    EXPECT_EQ(RecentColoursText(RecentColours()), "");
    // Red is the low byte, so 0x0A0B0C is written as #0C0B0A; every line, the last too, ends in a
    // newline, and an empty list gives empty text.
    EXPECT_EQ(RecentColoursText(RecentColours({kSky, kOrange, kBlack, kWhite, 0x0A0B0C})),
              "#4A90D9\n#FF8000\n#000000\n#FFFFFF\n#0C0B0A\n");
}

TEST(RecentColoursTest, ReadingKeepsEveryGoodLineAndSkipsTheRest) {
    const std::string twentyLines = [] {
        std::string text;
        for (int i = 0; i < 20; ++i) {
            // Line i is "#0000" then two decimal digits of i, so i = 13 gives "#000013"; read as
            // hex these are blue values, which is why "#000010" becomes 0x100000, and the cap of
            // twelve keeps only i from 0 to 11.
            text += "#0000" + std::string(i < 10 ? "0" : "1") + std::to_string(i % 10) + "\n";
        }
        return text;
    }();
    const struct {
        // The NUL row is built with a length of 17, so the string keeps the NUL byte that a plain
        // literal would end at; that line is skipped and only #FF8000 is read.
        std::string text;
        Colours expected;
    } rows[] = {
        {"", {}},
        {"\n\n\n", {}},
        {"#4A90D9\n#FF8000\n", {kSky, kOrange}},
        {"#4A90D9\n#FF8000", {kSky, kOrange}},  // no newline at the end
        {"#4a90d9\r\n#fF8000\r\n", {kSky, kOrange}},
        {"  #4A90D9 \t\n\t#FF8000", {kSky, kOrange}},
        {"\xEF\xBB\xBF#4A90D9\n", {kSky}},
        {"#4A90D9\n#4a90d9\n#FF8000\n#4A90D9\n", {kSky, kOrange}},
        {"4A90D9\n#4A90D\n#4A90D9A\n##4A90D9\n#4A 90D9\n#GG0000\n# 4A90D9\n#FF8000\n", {kOrange}},
        {"rgb(74, 144, 217)\n#ABC\nsteelblue\n#FFFFFF\n", {kWhite}},
        {std::string("#4A90D9\0\n#FF8000\n", 17), {kOrange}},
        {"\xFF\xFE#\n\xC3\x28\n#000000\n", {kBlack}},
        {"＃４Ａ９０Ｄ９\n#FF8000\n", {kOrange}},
        {twentyLines,
         {0x000000, 0x010000, 0x020000, 0x030000, 0x040000, 0x050000, 0x060000, 0x070000, 0x080000,
          0x090000, 0x100000, 0x110000}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ReadRecentColours(row.text).Colours(), row.expected) << row.text;
    }
}

TEST(RecentColoursTest, OnlyTheFirst64KiBAreRead) {
    // Junk up to the limit and a colour after it: the colour is never reached.
    std::string text(kRecentColoursReadLimit - 1, 'x');
    // The junk line's newline is the last byte within the limit, so the colour begins just past
    // it.
    text += "\n#4A90D9\n";
    EXPECT_TRUE(ReadRecentColours(text).IsEmpty());
    // A last line that the limit cuts is not taken for a whole one.
    std::string cut = std::string(kRecentColoursReadLimit - 8, '\n') + "#FF8000\n";
    // limit - 8 newlines and the 8 bytes "#FF8000\n" fill the limit exactly.
    ASSERT_EQ(cut.size(), kRecentColoursReadLimit);
    EXPECT_EQ(ReadRecentColours(cut).Colours(), Colours{kOrange});
    cut.resize(kRecentColoursReadLimit - 1);  // "#FF8000" ends where the text does
    EXPECT_EQ(ReadRecentColours(cut).Colours(), Colours{kOrange});
    // limit - 7 newlines and 8 code bytes make limit + 1: the part read ends in "#FF8000", but the
    // line goes on past the limit, so it is no whole line and nothing is read.
    cut = std::string(kRecentColoursReadLimit - 7, '\n') + "#FF80001";  // "#FF8000" of 8
    EXPECT_TRUE(ReadRecentColours(cut).IsEmpty());
}

TEST(RecentColoursTest, EveryListReadsBackAsWritten) {
    for (const Colours& colours :
         {Colours{}, Colours{kSky}, Twelve(), Colours{kWhite, kBlack, 0x010203, 0xFEDCBA}}) {
        const RecentColours recent(colours);
        EXPECT_EQ(ReadRecentColours(RecentColoursText(recent)), recent);
    }
}

// The file's lines, as anything may have left them: codes, codes a little wrong, junk, and
// line ends of either kind.
rc::Gen<std::string> FileText() {
    // Each of six nibbles, from bit 20 down, becomes a digit; for an odd value a digit of 10 or
    // more moves 6 on in kDigits to the upper-case letters, so 0xAB0001 gives "#AB0001" and
    // 0xAB0000 gives "#ab0000".
    const auto code = rc::gen::map(rc::gen::inRange(0, 0x1000000), [](int value) {
        static constexpr char kDigits[] = "0123456789abcdefABCDEF";
        std::string line = "#";
        for (int shift = 20; shift >= 0; shift -= 4) {
            const int digit = (value >> shift) & 0xF;
            line += kDigits[digit < 10 || value % 2 == 0 ? digit : digit + 6];
        }
        return line;
    });
    // Kinds: 0 drops the last digit, 1 adds a seventh, 2 drops the #, 3 wraps the code in white
    // space, which the reader still accepts, 4 puts g in place of the third digit, 5 doubles the
    // #.
    const auto nearMiss = rc::gen::map(rc::gen::pair(code, rc::gen::inRange(0, 6)), [](auto pair) {
        auto [line, how] = pair;
        switch (how) {
            case 0: return line.substr(0, 6);
            case 1: return line + "0";
            case 2: return line.substr(1);
            case 3: return " \t" + line + " ";
            case 4: return line.replace(3, 1, "g");
            default: return "#" + line;
        }
    });
    // code is listed twice, so a good code is chosen about half the time; an arbitrary string may
    // hold its own newlines and so become several lines.
    const auto line = rc::gen::oneOf(code, code, nearMiss, rc::gen::arbitrary<std::string>());
    // One bool per file chooses CRLF or LF for all of its lines.
    return rc::gen::map(rc::gen::pair(rc::gen::container<std::vector<std::string>>(line),
                                      rc::gen::arbitrary<bool>()),
                        [](const auto& pair) {
                            std::string text;
                            for (const std::string& l : pair.first) {
                                text += l + (pair.second ? "\r\n" : "\n");
                            }
                            return text;
                        });
}

// What the user expects of a file: its first twelve distinct lines that are #RRGGBB, white
// space around aside. Worked out with a regular expression, apart from the reader.
Colours ExpectedOf(const std::string& text) {
    // \r is allowed as trailing white space, so a CRLF line still matches once the text is split
    // on \n alone.
    static const std::regex kCode("^[ \t\r\v\f]*#([0-9A-Fa-f]{6})[ \t\r\v\f]*$");
    Colours colours;
    std::size_t start = 0;
    while (start < text.size() && colours.size() < RecentColours::kCapacity) {
        // With no further newline, find gives npos and the min makes the rest of the text the last
        // line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::smatch match;
        const std::string line = text.substr(start, end - start);
        if (std::regex_match(line, match, kCode)) {
            const int web = std::stoi(match[1].str(), nullptr, 16);
            // Swaps the red and blue bytes into the panel's order: #4A90D9 is 0x4A90D9 here and
            // becomes 0xD9904A, kSky.
            const ColourValue colour = ((web & 0xFF) << 16) | (web & 0xFF00) | ((web >> 16) & 0xFF);
            if (std::ranges::find(colours, colour) == colours.end()) {
                colours.push_back(colour);
            }
        }
        start = end + 1;
    }
    return colours;
}

RC_GTEST_PROP(RecentColoursProperty, AnyFileReadsAsItsFirstTwelveDistinctCodesAndWritesBack, ()) {
    const std::string text = *FileText();
    const RecentColours read = ReadRecentColours(text);
    // The reader must agree with the regular-expression model, and its list must survive a write
    // and a second read.
    RC_ASSERT(read.Colours() == ExpectedOf(text));
    RC_ASSERT(ReadRecentColours(RecentColoursText(read)) == read);
}

RC_GTEST_PROP(RecentColoursProperty, AnyAdditionsKeepTheTwelveNewestDistinct, ()) {
    // Mixing values from 0 to 15 with the whole range makes repeats, which exercise moving a
    // colour to the front, frequent.
    const auto added = *rc::gen::container<std::vector<ColourValue>>(
        rc::gen::oneOf(rc::gen::inRange(0, 16), rc::gen::inRange(0, 0x1000000)));
    RecentColours recent;
    for (const ColourValue colour : added) {
        recent.Add(colour);
    }
    // Newest first: walk the additions backwards, keeping each colour's last time.
    Colours expected;
    // Walking backwards, the first time a colour is met is its last addition, and the walk stops
    // at twelve.
    for (auto it = added.rbegin(); it != added.rend() && expected.size() < 12; ++it) {
        if (std::ranges::find(expected, *it) == expected.end()) {
            expected.push_back(*it);
        }
    }
    RC_ASSERT(recent.Colours() == expected);
}

}  // namespace
}  // namespace quorvel::panel
