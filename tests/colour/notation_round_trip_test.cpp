// Every colour value written in each notation with components and read back: by the program,
// and, for the notations in CSS's syntax, by CSS Color 4's own sample conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "colour/notation.h"
#include "css_sample_conversions.h"

namespace quorvel::colour {
namespace {

// Runs `check` for every colour value on two threads; the first value it fails for, if any.
std::optional<ColourValue> FirstFailure(const std::function<bool(ColourValue)>& check) {
    std::atomic<ColourValue> failure{kWhite + 1};
    const auto part = [&](ColourValue first) {
        for (ColourValue value = first; value <= kWhite; value += 2) {
            if (!check(value)) {
                ColourValue expected = failure.load();
                while (value < expected && !failure.compare_exchange_weak(expected, value)) {
                }
                return;
            }
        }
    };
    std::thread other(part, 1);
    part(0);
    other.join();
    return failure <= kWhite ? std::optional(failure.load()) : std::nullopt;
}

std::string Narrow(const Text& text) {
    return std::string(text.begin(), text.end());  // every notation writes ASCII
}

struct ExactNotation {
    Notation notation;
    css_sample::Rgb8 (*cssReadBack)(const std::array<double, 3>& components);
};

// clang-format off
const ExactNotation kExactNotations[] = {
    {Notation::Hwb,   css_sample::RgbOfHwb},
    {Notation::Lab,   css_sample::RgbOfLab},
    {Notation::Lch,   css_sample::RgbOfLch},
    {Notation::Oklab, css_sample::RgbOfOklab},
    {Notation::Oklch, css_sample::RgbOfOklch},
    {Notation::P3,    css_sample::RgbOfDisplayP3},
};
// clang-format on

class ExactRoundTripTest : public testing::TestWithParam<ExactNotation> {};

TEST_P(ExactRoundTripTest, EveryColourReadsBackAsItselfHereAndByCssColour4) {
    const ExactNotation& exact = GetParam();
    EXPECT_EQ(NotationReadBackDrift(exact.notation), 0);
    const auto failure = FirstFailure([&](ColourValue value) {
        const Text text = NotationText(exact.notation, value);
        const Components rgb = *ComponentsOf(value);
        const css_sample::Rgb8 css = exact.cssReadBack(css_sample::NumbersOf(Narrow(text)));
        return ColourOfNotation(text) == value &&
               css == css_sample::Rgb8{rgb.red, rgb.green, rgb.blue};
    });
    ASSERT_EQ(failure, std::nullopt) << Narrow(NotationText(exact.notation, *failure));
}

INSTANTIATE_TEST_SUITE_P(Notations, ExactRoundTripTest, testing::ValuesIn(kExactNotations),
                         [](const auto& info) {
                             return std::string(NotationWord(info.param.notation));
                         });

std::int32_t Drift(ColourValue a, ColourValue b) {
    const Components x = *ComponentsOf(a), y = *ComponentsOf(b);
    return std::max(
        {std::abs(x.red - y.red), std::abs(x.green - y.green), std::abs(x.blue - y.blue)});
}

// hsv() and cmyk() in whole numbers cannot carry every colour exactly; the colour read back is
// within a bound of the one written (as hsl()'s is, in hsl_round_trip_test). hsv(): the value
// rounded to 1% moves every channel by up to 1.28, the saturation the smallest channel by up to
// 1.28 more, the hue to 1 degree the middle one by up to 2.13 (0.5 / 60 of 255), and a
// channel's own rounding adds 0.5. cmyk(): black rounded to 1% moves a channel by up to 1.28,
// its own ink by up to 1.28 more, and rounding 0.5.
struct WholeNumberNotation {
    Notation notation;
    std::int32_t bound;
};
const WholeNumberNotation kWholeNumberNotations[] = {{Notation::Hsv, 5}, {Notation::Cmyk, 3}};

class WholeNumberRoundTripTest : public testing::TestWithParam<WholeNumberNotation> {};

TEST_P(WholeNumberRoundTripTest, EveryColourReadsBackWithinItsBound) {
    const WholeNumberNotation& whole = GetParam();
    EXPECT_EQ(NotationReadBackDrift(whole.notation), whole.bound);
    std::atomic<std::int32_t> largest = 0;
    const auto failure = FirstFailure([&](ColourValue value) {
        const auto back = ColourOfNotation(NotationText(whole.notation, value));
        if (!back) {
            return false;
        }
        const std::int32_t drift = Drift(*back, value);
        std::int32_t seen = largest.load();
        while (drift > seen && !largest.compare_exchange_weak(seen, drift)) {
        }
        return drift <= whole.bound;
    });
    ASSERT_EQ(failure, std::nullopt) << Narrow(NotationText(whole.notation, *failure));
    // The bound is not loose: some colour does drift that far.
    EXPECT_EQ(largest, whole.bound);
}

INSTANTIATE_TEST_SUITE_P(Notations, WholeNumberRoundTripTest,
                         testing::ValuesIn(kWholeNumberNotations), [](const auto& info) {
                             return std::string(NotationWord(info.param.notation));
                         });

}  // namespace
}  // namespace quorvel::colour
