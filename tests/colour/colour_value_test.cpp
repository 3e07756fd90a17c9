/*
 * Checks ColourValue, an int with red in the low byte, green in the next and blue in the third, as
 * it is split, rebuilt and made from fractions. Splitting runs in two steps: BlueOf takes the high
 * part, GreenRedRemainder takes that blue off again, and GreenOf and RedOf split the rest, all
 * with C++'s truncating division for negative input. Builders return an empty optional instead of
 * wrapping when a result leaves int's range. ComponentsOf refuses values outside 0 to 0xFFFFFF,
 * and WebValueFromComponents puts red in the high byte instead.
 */
#include "colour/colour_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

namespace quorvel::colour {
namespace {

// Fields follow the order of the split: blue, what is left after blue, then green and red taken
// from that remainder.
struct Split {
    ColourValue value;
    std::int32_t blue, remainder, green, red;
};

// Red and blue differ in every row but the extremes, so a byte-order slip shows.
constexpr Split kSplits[] = {
    {0, 0, 0, 0, 0},
    {16777215, 255, 65535, 255, 255},
    {12 * 65536 + 11 * 256 + 10, 12, 11 * 256 + 10, 11, 10},
    {32968, 0, 32968, 128, 200},
    {255, 0, 255, 0, 255},
    {0xFF0000, 255, 0, 0, 0},
    {0x00FF00, 0, 0xFF00, 255, 0},
};

TEST(ColourValueTest, SplitsIntoComponentsAndJoinsBack) {
    for (const auto& row : kSplits) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(BlueOf(row.value), row.blue);
        // For 12 * 65536 + 11 * 256 + 10 the remainder is 2826, which GreenOf splits into 11 and
        // RedOf into 10.
        EXPECT_EQ(GreenRedRemainder(row.value, row.blue), row.remainder);
        EXPECT_EQ(GreenOf(row.remainder), row.green);
        EXPECT_EQ(RedOf(row.remainder), row.red);
        // ColourFromComponents takes blue first and red last, the reverse of Rgb's argument order.
        EXPECT_EQ(ColourFromComponents(row.blue, row.green, row.red), row.value);
        const auto rgb = ComponentsOf(row.value);
        ASSERT_TRUE(rgb.has_value());
        EXPECT_EQ(std::tuple(rgb->red, rgb->green, rgb->blue),
                  std::tuple(row.red, row.green, row.blue));
    }
    // 0x1000000 is 16777216, one past the largest three-byte value.
    EXPECT_FALSE(ComponentsOf(-1).has_value());
    EXPECT_FALSE(ComponentsOf(0x1000000).has_value());
}

TEST(ColourValueTest, WebValuePutsRedInTheHighByte) {
    // 200 is 0xC8 and 128 is 0x80, so red 200 leads the hex value as 0xC88000.
    EXPECT_EQ(WebValueFromComponents(200, 128, 0), 0xC88000);
    EXPECT_EQ(WebValueFromComponents(15, 0, 255), 0x0F00FF);
    EXPECT_EQ(WebValueFromComponents(0, 0, 255), 0xFF);
}

// -65537 / 65536 truncates to -1 where floor division would give -2; -257 splits the same way into
// green -1 and red -1.
TEST(ColourValueTest, DivisionTruncatesTowardZero) {
    EXPECT_EQ(BlueOf(-65537), -1);
    EXPECT_EQ(GreenOf(-257), -1);
    EXPECT_EQ(RedOf(-257), -1);
}

TEST(ColourValueTest, OverflowIsEmptyNotWrapped) {
    // 32768 * 65536 is 2^31, one past INT_MAX; the next two rows reach past it through green and
    // red.
    EXPECT_EQ(ColourFromComponents(32768, 0, 0), std::nullopt);
    EXPECT_EQ(ColourFromComponents(32767, 255, 256), std::nullopt);
    EXPECT_EQ(ColourFromComponents(32767, 65535, 255), std::nullopt);
    EXPECT_EQ(WebValueFromComponents(0, INT_MAX, 0), std::nullopt);
    // INT_MIN minus one blue step of 65536 falls below int's range, and removing blue 40000 means
    // subtracting 40000 * 65536, about 2.6 billion, which int cannot hold either.
    EXPECT_EQ(GreenRedRemainder(INT_MIN, 1), std::nullopt);
    EXPECT_EQ(GreenRedRemainder(0, 40000), std::nullopt);
}

// The desktop's screen picker reports fractions; each comes to the nearest byte, halves up.
TEST(ColourValueTest, FractionsRoundToTheNearestByte) {
    // Fractions are 0 to 1 of full scale; 0.5 * 255 is 127.5 and rounds up, giving 0x80 in each
    // byte.
    const struct {
        double red, green, blue;
        std::optional<ColourValue> colour;
    } kRows[] = {
        {0.0, 0.0, 0.0, 0x000000},
        {1.0, 1.0, 1.0, 0xFFFFFF},
        {0.5, 0.5, 0.5, 0x808080},
        {1.0, 0.0, 0.0, 0x0000FF},  // red lands in the low byte
        {0.0, 0.0, 1.0, 0xFF0000},
        {74 / 255.0, 144 / 255.0, 217 / 255.0, 0xD9904A},
        {0.001, 0.002, 0.998, 0xFE0100},  // 0.255, 0.51 and 254.49 of 255
        {-0.01, 0.0, 0.0, std::nullopt},
        {0.0, 1.01, 0.0, std::nullopt},
        {0.0, 0.0, std::nan(""), std::nullopt},
        {0.0, 0.0, HUGE_VAL, std::nullopt},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.red << ' ' << row.green << ' ' << row.blue);
        // Arguments come red first, yet red lands in the low byte, so 74, 144 and 217 of 255 pack
        // to 0xD9904A; anything below 0, above 1, NaN or infinite gives an empty optional.
        EXPECT_EQ(ColourFromFractions(row.red, row.green, row.blue), row.colour);
    }
}

}  // namespace
}  // namespace quorvel::colour
