#include "colour/hex_code.h"

#include <gtest/gtest.h>

namespace quorvel::colour {
namespace {

TEST(HexCodeTest, DigitValues) {
    const std::pair<TextView, std::optional<std::int16_t>> rows[] = {
        // clang-format off
        {u"0", 0},   {u"9", 9},   {u"a", 10},  {u"A", 10},  {u"f", 15},  {u"F", 15},
        // Full-width forms, as a Japanese input method types them.
        {u"０", 0},  {u"９", 9},  {u"Ａ", 10}, {u"ｆ", 15},
        // Neighbours of the accepted ranges and other junk.
        {u"/", {}},  {u":", {}},  {u"@", {}},  {u"G", {}},  {u"g", {}},  {u"`", {}},
        {u"Ｇ", {}}, {u"／", {}}, {u"#", {}},  {u" ", {}},  {u"\u00BD", {}},
        // Not exactly one character: nothing to read.
        {u"", {}},   {u"12", {}},
        // clang-format on
    };
    for (const auto& [text, value] : rows) {
        EXPECT_EQ(HexDigitValue(text), value)
            << "first unit U+" << std::hex << (text.empty() ? 0 : int(text.front()));
    }
}

TEST(HexCodeTest, PairValues) {
    const std::pair<TextView, std::optional<std::int32_t>> rows[] = {
        // clang-format off
        {u"FF", 255}, {u"ff", 255}, {u"0F", 15},   {u"F0", 240}, {u"80", 128},
        {u"00", 0},   {u"Ｆｆ", 255},
        // A character without a value counts as 0.
        {u"G7", 7},   {u"7G", 112}, {u"##", 0},
        // Missing characters count as 0 too; a longer text has no value.
        {u"F", 240},  {u"", 0},     {u"FFF", {}},
        // clang-format on
    };
    for (const auto& [text, value] : rows) {
        EXPECT_EQ(HexPairValue(text), value) << "length " << text.size();
    }
}

TEST(HexCodeTest, ColourOfCode) {
    const std::pair<TextView, std::optional<ColourValue>> rows[] = {
        // clang-format off
        {u"FF8000", 0x0080FF},
        {u"ff8000", 0x0080FF},
        {u"ＦＦ８０００", 0x0080FF},
        {u"0A0B0C", 0x0C0B0A},
        {u"000000", 0},
        {u"FFFFFF", 0xFFFFFF},
        // Not a code: wrong length, or a character that is not a digit.
        {u"FF800", {}},
        {u"#FF8000", {}},
        {u"FF80000", {}},
        {u"", {}},
        {u"GG0000", {}},
        {u"FF 800", {}},
        {u"FF800\U0001F600", {}},
        // clang-format on
    };
    for (const auto& [text, value] : rows) {
        EXPECT_EQ(ColourOfCode(text), value) << "length " << text.size();
        EXPECT_EQ(IsColourCode(text), value.has_value());
    }
}

}  // namespace
}  // namespace quorvel::colour
