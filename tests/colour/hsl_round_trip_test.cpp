// Every colour value written as hsl() and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "colour/notation.h"

namespace quorvel::colour {
namespace {

// hsl() with whole numbers cannot carry every colour exactly, so the colour read back from a
// colour's hsl() text may differ from it. By how much is bounded: rounding the lightness to
// 1% moves a channel by up to 2 x 0.5% of 255 (2.55), the saturation by up to 0.5 x 0.5%
// (0.64), the hue to 1 degree by up to 0.5 x 0.5/60 of 255 (2.13), and the channel's own
// rounding by 0.5: less than 6 in all, so at most 5. Nor is the text itself stable: the colour
// read back from hsl(0, 100%, 0%) is black, whose text is hsl(0, 0%, 0%).
constexpr std::int32_t kHslDrift = 5;

TEST(HslRoundTripTest, EveryColourReadsBackFromItsHslTextWithinTheDrift) {
    std::int32_t largest = 0;
    for (ColourValue value = 0; value <= kWhite; ++value) {
        const Text text = NotationText(Notation::Hsl, value);
        const auto back = ColourOfNotation(text);
        ASSERT_TRUE(back.has_value()) << value;
        const Components before = *ComponentsOf(value), after = *ComponentsOf(*back);
        const std::int32_t drift =
            std::max({std::abs(before.red - after.red), std::abs(before.green - after.green),
                      std::abs(before.blue - after.blue)});
        ASSERT_LE(drift, kHslDrift) << std::string(text.begin(), text.end());
        largest = std::max(largest, drift);
    }
    // The bound is not loose: some colour does drift that far.
    EXPECT_EQ(largest, kHslDrift);
}

}  // namespace
}  // namespace quorvel::colour
