/*
 * Checks the number texts the colour code writes and reads: plain decimal integers, fixed-decimal
 * fractions, upper-case hex without fill, six-digit colour codes, and the 32- and 16-bit integer
 * readers. The decimal rows are both written and read back, so the writer and reader must agree on
 * every row. The other tests drive one function each from a table of values and expected texts.
 */
#include "colour/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace quorvel::colour {
namespace {

TEST(NumberTextTest, DecimalTextHasNoFillOrSeparators) {
    // The rows reach both ends of the int32 range; INT_MIN matters because its magnitude,
    // 2147483648, has no positive int32 counterpart, yet it must still be written and read back
    // exactly.
    const std::pair<std::int32_t, TextView> rows[] = {
        // clang-format off
        {0, u"0"},
        {7, u"7"},
        {32968, u"32968"},
        {16777215, u"16777215"},
        {-1, u"-1"},
        {INT_MAX, u"2147483647"},
        {INT_MIN, u"-2147483648"},
        // clang-format on
    };
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(DecimalText(value), text);
        EXPECT_EQ(ReadInt32(text), value);
    }
}

// Components are written with a fixed number of decimals, trailing zeros dropped.
TEST(NumberTextTest, FixedDecimalTextDropsTrailingZerosAndTheSignOfZero) {
    struct Row {
        double value;
        int decimals;
        TextView text;
    };
    // Each value is counted in whole units of its last decimal, then trailing zeros are dropped:
    // 12.005001 at 2 decimals is 1200.5001 hundredths, which rounds to 1201 and gives "12.01",
    // while 12.004 gives 1200 and so "12". -0.000004 at 5 decimals rounds to zero units and is
    // written "0", not "-0". 263.6255 at 3 decimals, a half unit, is expected to give 263.626.
    const Row rows[] = {
        // clang-format off
        {0.5,        2, u"0.5"},
        {12,         2, u"12"},
        {12.004,     2, u"12"},
        {12.005001,  2, u"12.01"},
        {-0.04173,   5, u"-0.04173"},
        {0.00004,    5, u"0.00004"},
        {0.000004,   5, u"0"},
        {-0.000004,  5, u"0"},     // no "-0"
        {-0.0004,    2, u"0"},
        {-4.989,     3, u"-4.989"},
        {263.6255,   3, u"263.626"},  // halves away from zero
        {0.5,        0, u"1"},
        {-0.5,       0, u"-1"},
        {100,        0, u"100"},
        {1.0000001,  5, u"1"},
        {0.1,        6, u"0.1"},
        // clang-format on
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FixedDecimalText(row.value, row.decimals), row.text)
            << row.value << " with " << row.decimals;
    }
    // Nothing is written for what cannot be counted in whole units of the last decimal.
    EXPECT_EQ(FixedDecimalText(1e300, 2), u"");
    EXPECT_EQ(FixedDecimalText(std::nan(""), 2), u"");
    EXPECT_EQ(FixedDecimalText(1, 7), u"");
}

TEST(NumberTextTest, ReadsOnlyPlainDecimalIntegersOfTheWidth) {
    // Only ASCII digits with an optional leading minus are read. Leading zeros and "-0" are
    // accepted. A plus sign, whitespace at either end, hex letters, full-width digits and anything
    // outside the int32 range give no value rather than a wrapped one.
    const std::pair<TextView, std::optional<std::int32_t>> rows[] = {
        // clang-format off
        {u"007", 7},
        {u"-0", 0},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"+1", std::nullopt},
        {u" 1", std::nullopt},
        {u"1 ", std::nullopt},
        {u"1a", std::nullopt},
        {u"FF", std::nullopt},
        {u"１", std::nullopt},  // full-width digit: the panel never writes one
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        // clang-format on
    };
    for (const auto& [text, value] : rows) {
        EXPECT_EQ(ReadInt32(text), value) << "text of length " << text.size();
    }
}

// The same syntax as ReadInt32, bounded to -32768 through 32767.
TEST(NumberTextTest, ReadsSixteenBitIntegersWithinTheirRange) {
    EXPECT_EQ(ReadInt16(u"255"), 255);
    EXPECT_EQ(ReadInt16(u"32767"), 32767);
    EXPECT_EQ(ReadInt16(u"-32768"), -32768);
    EXPECT_EQ(ReadInt16(u"32768"), std::nullopt);
    EXPECT_EQ(ReadInt16(u"-32769"), std::nullopt);
    EXPECT_EQ(ReadInt16(u"x"), std::nullopt);
}

TEST(NumberTextTest, HexTextIsUpperCaseWithoutLeadingZeros) {
    // A negative value is written as its bit pattern: -1 gives "FFFF" in 16 bits and "FFFFFFFF" in
    // 32.
    const std::pair<std::int16_t, TextView> components[] = {
        // clang-format off
        {0, u"0"}, {10, u"A"}, {15, u"F"}, {128, u"80"}, {200, u"C8"}, {255, u"FF"}, {-1, u"FFFF"},
        // clang-format on
    };
    for (const auto& [value, text] : components) {
        EXPECT_EQ(HexText16(value), text);
    }
    const std::pair<std::int32_t, TextView> webValues[] = {
        // clang-format off
        {0, u"0"},
        {0xFF, u"FF"},
        {0x0F00FF, u"F00FF"},
        {0xC88000, u"C88000"},
        {-1, u"FFFFFFFF"},
        // clang-format on
    };
    for (const auto& [value, text] : webValues) {
        EXPECT_EQ(HexText32(value), text);
    }
}

// CodeText pads with zeros to six digits where HexText32 does not: 0x0000FF gives "0000FF" here
// but "FF" from HexText32.
TEST(NumberTextTest, CodeTextAlwaysHasSixDigits) {
    const std::pair<WebValue, TextView> rows[] = {
        // clang-format off
        {0x123456, u"123456"}, {0xFF8000, u"FF8000"}, {0x0000FF, u"0000FF"},
        {0x0F00FF, u"0F00FF"}, {0x000000, u"000000"}, {0x0A0B0C, u"0A0B0C"},
        // clang-format on
    };
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(CodeText(value), text);
    }
}

}  // namespace
}  // namespace quorvel::colour
