// Reading and writing the colour notations, per call: the goal is each within 5 µs.
#include <benchmark/benchmark.h>

#include <string>

#include "colour/notation.h"

namespace {

using namespace quorvel::colour;

// Far beyond sRGB, so that the reader's gamut mapping searches the whole way.
void ReadOklchNeedingGamutMapping(benchmark::State& state) {
    const Text text = u"oklch(70% 0.3 30)";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColourOfNotation(text));
    }
}
BENCHMARK(ReadOklchNeedingGamutMapping);

// A colour in sRGB: the reader's common case.
void ReadOklchWithinSrgb(benchmark::State& state) {
    const Text text = u"oklch(64.1% 0.13095 251.419)";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColourOfNotation(text));
    }
}
BENCHMARK(ReadOklchWithinSrgb);

// Every format in turn, over colours that change from call to call.
void WriteEveryFormat(benchmark::State& state) {
    const auto notation = static_cast<Notation>(state.range(0));
    state.SetLabel(std::string(NotationWord(notation)));
    ColourValue value = 0x4A90D9;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NotationText(notation, value));
        value = (value + 0x010307) & kWhite;
    }
}
BENCHMARK(WriteEveryFormat)->DenseRange(0, static_cast<int>(kNotations.size()) - 1);

}  // namespace

BENCHMARK_MAIN();
