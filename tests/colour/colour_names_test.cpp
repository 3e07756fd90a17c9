// The nearest colour name of each list against a search of the test's own, every list entry
// naming itself, and Japan's traditional names read as a paste reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "colour/japanese_colours.h"
#include "colour/named_colours.h"
#include "colour/nearest_name.h"
#include "colour/notation.h"
#include "oklab_reference.h"

namespace quorvel::colour {
namespace {

// Names as a failure's message shows them.
std::string Utf8(TextView text) {
    // Each UTF-16 unit is encoded on its own: 色, U+8272, gives E8 89 B2.
    std::string utf8;
    for (const char16_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | c >> 12);
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

constexpr ColourValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // Red is the low byte: Rgb(0xF0, 0x8F, 0x90) is 0x908FF0.
    return red + green * 256 + blue * 65536;
}

// Ties a list to its own search and notation, so every test runs the same checks over both lists.
struct List {
    // Labels each failure message with the list it came from.
    const char* what;
    std::span<const NamedColour> names;
    NearestName (*nearest)(ColourValue);
    Notation notation;
};
const List kLists[] = {
    {"CSS", CssColourNames(), NearestCssName, Notation::Name},
    {"Japanese", JapaneseColourNames(), NearestJapaneseName, Notation::JapaneseName},
};

// The first entry of `list` holding `value`, as a reader of the list would find it.
const NamedColour* FirstWithValue(std::span<const NamedColour> list, ColourValue value) {
    // Projects each entry to its value, so the result is the first match in the list's own order.
    const auto found =
        std::ranges::find(list, value, [](const NamedColour& c) { return ColourOf(c); });
    return found == list.end() ? nullptr : &*found;
}

TEST(NearestNameTest, TheListsAreThoseOfTheirSources) {
    // The sizes fix each list to its source; the first Japanese entry fixes the order and the
    // packing of the values.
    EXPECT_EQ(CssColourNames().size(), 148u);
    EXPECT_EQ(JapaneseColourNames().size(), 228u);
    EXPECT_EQ(JapaneseColourNames().front().name, u"一斤染");
    EXPECT_EQ(ColourOf(JapaneseColourNames().front()), Rgb(0xF0, 0x8F, 0x90));
}

TEST(NearestNameTest, AgreesWithASearchOfItsOwnOverRandomColours) {
    // Both measure deltaE OK, but the reference's OKLab is worked out by another route:
    // a name chosen may be farther than the reference's nearest by no more than that leaves.
    constexpr double kRouteDifference = 1e-4;
    // A fixed seed makes every run draw the same 4000 colours per list.
    std::mt19937 random(20261213);
    // The range runs from 0 to kWhite inclusive, which covers every valid value.
    std::uniform_int_distribution<ColourValue> anyColour(0, kWhite);
    for (const List& list : kLists) {
        int differentButAsNear = 0;
        for (int i = 0; i < 4000; ++i) {
            const ColourValue colour = anyColour(random);
            const reference::Lab wanted = reference::OklabOf(colour);
            // A strict < keeps the earliest entry on an exact tie.
            double best = INFINITY;
            const NamedColour* bestEntry = nullptr;
            for (const NamedColour& entry : list.names) {
                const double distance =
                    reference::Distance(wanted, reference::OklabOf(ColourOf(entry)));
                if (distance < best) {
                    best = distance;
                    bestEntry = &entry;
                }
            }
            const NearestName found = list.nearest(colour);
            // The entry found: the nearest of those with its name (桑染 has two).
            double foundDistance = INFINITY;
            for (const NamedColour& entry : list.names) {
                if (entry.name == found.name) {
                    foundDistance =
                        std::min(foundDistance,
                                 reference::Distance(wanted, reference::OklabOf(ColourOf(entry))));
                }
            }
            // ASSERT stops the test at the first miss instead of reporting thousands.
            ASSERT_LE(foundDistance, best + kRouteDifference)
                << list.what << " " << std::hex << colour << ": " << Utf8(found.name)
                << " instead of " << Utf8(bestEntry->name);
            // The bool adds 0 or 1, counting names that differ from the reference yet fall within
            // kRouteDifference.
            differentButAsNear += found.name != bestEntry->name;
            // exact must hold exactly when the reference found a distance of zero.
            EXPECT_EQ(found.exact, best == 0) << list.what << " " << std::hex << colour;
            // The list's notation must give the same name as the nearest-name search.
            EXPECT_EQ(NotationText(list.notation, colour), found.name);
        }
        // A near tie between routes is rare; many would mean a search that only comes close.
        EXPECT_LE(differentButAsNear, 5) << list.what;
    }
}

TEST(NearestNameTest, EveryEntryNamesItselfOrTheFirstSharingItsValue) {
    for (const List& list : kLists) {
        for (const NamedColour& entry : list.names) {
            const ColourValue colour = ColourOf(entry);
            const NearestName found = list.nearest(colour);
            // Never null here, since the entry itself holds the value.
            EXPECT_EQ(found.name, FirstWithValue(list.names, colour)->name)
                << list.what << " " << Utf8(entry.name);
            EXPECT_TRUE(found.exact) << list.what << " " << Utf8(entry.name);
        }
    }
}

TEST(NearestNameTest, NamesSharingAValueGiveTheFirstInAlphabeticalOrder) {
    // Each value is shared by two CSS names, and the row gives the one expected back.
    const std::pair<ColourValue, TextView> rows[] = {
        {Rgb(128, 128, 128), u"gray"},           {Rgb(0, 255, 255), u"aqua"},
        {Rgb(255, 0, 255), u"fuchsia"},          {Rgb(169, 169, 169), u"darkgray"},
        {Rgb(47, 79, 79), u"darkslategray"},     {Rgb(211, 211, 211), u"lightgray"},
        {Rgb(119, 136, 153), u"lightslategray"}, {Rgb(105, 105, 105), u"dimgray"},
        {Rgb(112, 128, 144), u"slategray"},
    };
    for (const auto& [colour, name] : rows) {
        EXPECT_EQ(NearestCssName(colour).name, name) << Utf8(name);
    }
}

TEST(NearestNameTest, NamesAColourNearAndExact) {
    struct Row {
        ColourValue colour;
        TextView css;
        bool cssExact;
        TextView japanese;
        bool japaneseExact;
    };
    // A name can be exact in one list and only near in the other, as steelblue and 群青色 show.
    const Row rows[] = {
        // clang-format off
        {Rgb(70, 130, 180),  u"steelblue", true,  u"群青色",  false},
        {Rgb(0xFC, 0xC9, 0xB9), u"pink",      false, u"桜色",    true},
        {Rgb(0xC9, 0x1F, 0x37), u"crimson", false, u"唐紅/韓紅", true},
        {Rgb(255, 255, 255), u"white",     true,  u"藍白",    false},
        {Rgb(0, 0, 0),       u"black",     true,  u"黒色",    false},
        // clang-format on
    };
    for (const Row& row : rows) {
        const NearestName css = NearestCssName(row.colour);
        const NearestName japanese = NearestJapaneseName(row.colour);
        EXPECT_EQ(css.name, row.css) << Utf8(row.css);
        EXPECT_EQ(css.exact, row.cssExact) << Utf8(row.css);
        EXPECT_EQ(japanese.name, row.japanese) << Utf8(row.japanese);
        EXPECT_EQ(japanese.exact, row.japaneseExact) << Utf8(row.japanese);
    }
    // Values outside 0 to kWhite name nothing, in the search and in the notation alike.
    for (const ColourValue notAColour : {-1, kWhite + 1}) {
        EXPECT_EQ(NearestCssName(notAColour).name, u"");
        EXPECT_EQ(NotationText(Notation::JapaneseName, notAColour), u"");
    }
}

// The same name with its trailing 色 added or left off.
Text OtherForm(TextView name) {
    constexpr TextView kSuffix = u"色";
    // kSuffix is a single UTF-16 unit, so substr drops exactly the trailing 色.
    return name.ends_with(kSuffix) ? Text(name.substr(0, name.size() - kSuffix.size()))
                                   : Text(name) + Text(kSuffix);
}

TEST(JapaneseNameTest, EveryNameReadsWithAndWithoutItsTrailingIro) {
    for (const NamedColour& entry : JapaneseColourNames()) {
        // 桑染's second value is only written, never read.
        const ColourValue colour =
            ColourOf(*std::ranges::find(JapaneseColourNames(), entry.name, &NamedColour::name));
        EXPECT_EQ(ColourOfNotation(entry.name), colour) << Utf8(entry.name);
        EXPECT_EQ(ColourOfNotation(OtherForm(entry.name)), colour) << Utf8(OtherForm(entry.name));
        // Writing an entry's value and reading the text back must give the same colour.
        EXPECT_EQ(ColourOfNotation(NotationText(Notation::JapaneseName, ColourOf(entry))), colour)
            << Utf8(entry.name);
    }
}

TEST(JapaneseNameTest, ReadsAsAPasteReadsAndRefusesTheRest) {
    // The rows expect surrounding spaces, ideographic or not, to be ignored and either half of a
    // slash name to be read alone; a doubled or lone suffix, an inner space, a bare slash half,
    // kana, romaji and full-width Latin are refused.
    const std::pair<TextView, std::optional<ColourValue>> rows[] = {
        // clang-format off
        {u"桜色",             Rgb(0xFC, 0xC9, 0xB9)},
        {u"桜",               Rgb(0xFC, 0xC9, 0xB9)},
        {u"萌黄",             Rgb(0x5B, 0x89, 0x30)},
        {u"萌黄色",           Rgb(0x5B, 0x89, 0x30)},
        {u"\u3000桜色\u3000", Rgb(0xFC, 0xC9, 0xB9)},  // ideographic spaces, as Japanese text has
        {u" 藍色\n",          Rgb(0x26, 0x43, 0x48)},
        {u"唐紅/韓紅",        Rgb(0xC9, 0x1F, 0x37)},
        {u"唐紅",             Rgb(0xC9, 0x1F, 0x37)},
        {u"韓紅",             Rgb(0xC9, 0x1F, 0x37)},
        {u"韓紅色",           Rgb(0xC9, 0x1F, 0x37)},
        {u"桑染",             Rgb(0xC5, 0x7F, 0x2E)},  // the first of its two values
        {u"色",               std::nullopt},
        {u"桜色色",           std::nullopt},
        {u"桜 色",            std::nullopt},
        {u"唐紅/",            std::nullopt},
        {u"/韓紅",            std::nullopt},
        {u"さくらいろ",       std::nullopt},
        {u"Sakura-iro",       std::nullopt},
        {u"ｓｔｅｅｌｂｌｕｅ", std::nullopt},
        // clang-format on
    };
    for (const auto& [text, colour] : rows) {
        EXPECT_EQ(ColourOfNotation(text), colour) << Utf8(text);
    }
}

}  // namespace
}  // namespace quorvel::colour
