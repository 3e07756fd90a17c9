// Every colour value written in each notation with components and read back: by the program,
// and, for the notations in CSS's syntax, by CSS Color 4's own sample conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <ostream>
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

// Each notation with the decimals its components are written with.
struct ExactNotation {
    Notation notation;
    css_sample::Rgb8 (*cssReadBack)(const std::array<double, 3>& components);
    std::array<int, 3> decimals;
};

// clang-format off
const ExactNotation kExactNotations[] = {
    {Notation::Hwb,   css_sample::RgbOfHwb,       {1, 1, 1}},
    {Notation::Lab,   css_sample::RgbOfLab,       {2, 2, 2}},
    {Notation::Lch,   css_sample::RgbOfLch,       {2, 2, 2}},
    {Notation::Oklab, css_sample::RgbOfOklab,     {2, 5, 5}},
    {Notation::Oklch, css_sample::RgbOfOklch,     {2, 5, 2}},
    {Notation::P3,    css_sample::RgbOfDisplayP3, {4, 4, 4}},
};
// clang-format on

void PrintTo(const ExactNotation& exact, std::ostream* out) {
    *out << NotationWord(exact.notation);
}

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

// The text with component `index`'s number, written with `decimals` decimals (trailing zeros
// dropped), rounded to one decimal fewer; nothing when its last decimal is 5, where rounding the
// written number again need not give the exact value rounded.
std::optional<std::string> WithOneDecimalFewer(const std::string& text, std::size_t index,
                                               int decimals) {
    std::size_t start = text.find('(') + 1;
    if (text.compare(start, 11, "display-p3 ") == 0) {
        start += 11;
    }
    for (std::size_t i = 0; i < index; ++i) {
        start = text.find(' ', start) + 1;
    }
    const std::size_t end = text.find_first_of(" %)", start);
    std::string number = text.substr(start, end - start);
    if (number.find('.') == std::string::npos) {
        number += '.';
    }
    const auto written = static_cast<int>(number.size() - number.find('.') - 1);
    EXPECT_LE(written, decimals) << text;
    number.append(static_cast<std::size_t>(std::max(decimals - written, 0)), '0');
    if (number.back() == '5') {
        return std::nullopt;
    }
    return text.substr(0, start) + Narrow(FixedDecimalText(std::stod(number), decimals - 1)) +
           text.substr(end);
}

// The decimals are the fewest: with one fewer in any component, some colour no longer reads
// back exactly, here or by CSS Color 4's conversions.
TEST_P(ExactRoundTripTest, OneDecimalFewerInAnyComponentLosesSomeColour) {
    const ExactNotation& exact = GetParam();
    for (std::size_t index = 0; index < NotationComponents(exact.notation).size(); ++index) {
        bool lost = false;
        for (std::uint32_t step = 0; step <= kWhite && !lost; ++step) {
            // Visited in a scattered order, so that colours of every kind come early.
            const auto value = static_cast<ColourValue>((step * 2654435761u) & kWhite);
            const auto shorter = WithOneDecimalFewer(Narrow(NotationText(exact.notation, value)),
                                                     index, exact.decimals[index]);
            if (!shorter) {
                continue;
            }
            const Components rgb = *ComponentsOf(value);
            const Text text(shorter->begin(), shorter->end());
            lost = ColourOfNotation(text) != value ||
                   exact.cssReadBack(css_sample::NumbersOf(*shorter)) !=
                       css_sample::Rgb8{rgb.red, rgb.green, rgb.blue};
        }
        EXPECT_TRUE(lost) << NotationComponents(exact.notation)[index];
    }
}

std::int32_t Drift(ColourValue a, ColourValue b) {
    const Components x = *ComponentsOf(a), y = *ComponentsOf(b);
    return std::max(
        {std::abs(x.red - y.red), std::abs(x.green - y.green), std::abs(x.blue - y.blue)});
}

// hsv() and cmyk() in whole numbers cannot carry every colour exactly; the colour read back is
// within a bound of the one written (as hsl()'s is, in hsl_round_trip_test). The roundings add
// up to more at worst: for hsv() the hue to 1 degree moves the middle channel by up to 2.13
// (0.5 / 60 of 255), the value and the saturation to 1% a channel by up to 1.28 each, and the
// channel's own rounding 0.5; for cmyk() black and a channel's own ink to 1% move it by up to
// 1.28 each. They never all add up fully, and the largest drift over every colour, 3 for hsv()
// and 2 for cmyk(), is the bound, which the test shows is reached.
struct WholeNumberNotation {
    Notation notation;
    std::int32_t bound;
};
const WholeNumberNotation kWholeNumberNotations[] = {{Notation::Hsv, 3}, {Notation::Cmyk, 2}};

void PrintTo(const WholeNumberNotation& whole, std::ostream* out) {
    *out << NotationWord(whole.notation);
}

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
