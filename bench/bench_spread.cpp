// TypeCountSpread: the standard deviation of the type count at 1,000 sample sizes
// spread evenly over the text, s_j = ceil(j N / 1000), as a growth chart or
// table asks for them; on one thread and on two.
#include "analysis/type_count_spread.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

namespace quorvel::bench {

namespace {

constexpr uint32_t kSizes = 1000;

void spread(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    const SpectrumData& spectrum = input.spectrum();
    const uint32_t n = spectrum.TokenTotal;
    std::vector<uint32_t> sizes;
    for (uint64_t j = 1; j <= kSizes; ++j)
        sizes.push_back(static_cast<uint32_t>((j * n + kSizes - 1) / kSizes));
    const auto threads = static_cast<unsigned>(state.range(0));
    StageClock clock;
    double checksum = 0;
    for (auto _ : state) {
        clock.measure(state, [&] {
            const TypeCountSpread spread(spectrum.Spectrum, n);
            for (const double sd : spread.sds(sizes, threads))
                checksum += sd;
        });
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["entries"] = static_cast<double>(spectrum.Spectrum.size());
    state.counters["ms/size"] = clock.wallNsPer(kSizes) / 1e6;
    clock.reportOthers(state);
}

} // namespace

void RegisterSpreadBenchmarks(const Inputs& inputs)
{
    for (BenchInput* input : inputs)
        benchmark::RegisterBenchmark(BenchName("spread_1000_sizes", *input).c_str(),
                                     [input](benchmark::State& state) { spread(state, *input); })
            ->Arg(1)
            ->Arg(2)
            ->ArgName("threads")
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
