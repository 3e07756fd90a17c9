// The nearest name of a colour out of each list, and a colour's shades, per call. The colours
// vary from call to call, as a menu opening on one colour after another would ask, so that no
// cache of the processor's keeps one answer warm.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "colour/nearest_name.h"
#include "colour/shades.h"

namespace {

using namespace quorvel::colour;

std::array<ColourValue, 4096> AnyColours() {
    std::array<ColourValue, 4096> colours{};
    std::mt19937 random(4096);
    std::uniform_int_distribution<ColourValue> anyColour(0, kWhite);
    for (ColourValue& colour : colours) {
        colour = anyColour(random);
    }
    return colours;
}

template <typename Function>
void EachColour(benchmark::State& state, Function function) {
    static const auto colours = AnyColours();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(colours[next]));
        next = (next + 1) % colours.size();
    }
}

void NearestCssNameOf148(benchmark::State& state) {
    EachColour(state, NearestCssName);
}
BENCHMARK(NearestCssNameOf148);

void NearestJapaneseNameOf228(benchmark::State& state) {
    EachColour(state, NearestJapaneseName);
}
BENCHMARK(NearestJapaneseNameOf228);

void ElevenShades(benchmark::State& state) {
    EachColour(state, ShadesOf);
}
BENCHMARK(ElevenShades);

}  // namespace

BENCHMARK_MAIN();
