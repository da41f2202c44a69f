// TypeCountSpread: the standard deviation of the type count at sample sizes
// spread evenly over the text, s_j = ceil(j N / count): 1,000 as a growth
// table asks for them, 1,900 as a chart as wide as a screen does (one per
// pixel column); on one thread and on two.
#include "analysis/type_count_spread.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

namespace quorvel::bench {

namespace {

void spread(benchmark::State& state, BenchInput& input, uint32_t count)
{
    if (!Ready(state, input))
        return;
    const SpectrumData& spectrum = input.spectrum();
    const uint32_t n = spectrum.tokenTotal;
    std::vector<uint32_t> sizes;
    for (uint64_t j = 1; j <= count; ++j)
        sizes.push_back(static_cast<uint32_t>((j * n + count - 1) / count));
    const auto threads = static_cast<unsigned>(state.range(0));
    StageClock clock;
    double checksum = 0;
    for (auto _ : state) {
        clock.measure(state, [&] {
            const TypeCountSpread spread(spectrum.classes, n);
            for (const double sd : spread.sds(sizes, threads))
                checksum += sd;
        });
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["entries"] = static_cast<double>(spectrum.classes.size());
    state.counters["ms/size"] = clock.wallNsPer(count) / 1e6;
    clock.reportOthers(state);
}

} // namespace

void RegisterSpreadBenchmarks(const Inputs& inputs)
{
    for (const uint32_t count : {1000u, 1900u})
        for (BenchInput* input : inputs)
            benchmark::RegisterBenchmark(
                BenchName("spread_" + std::to_string(count) + "_sizes", *input).c_str(),
                [input, count](benchmark::State& state) { spread(state, *input, count); })
                ->Arg(1)
                ->Arg(2)
                ->ArgName("threads")
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
