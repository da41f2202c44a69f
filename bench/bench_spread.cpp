// TypeCountSd: the standard deviation of the type count at 1,000 sample sizes
// spread evenly over the text, s_j = ceil(j N / 1000), as a growth chart or
// table asks for them; one thread.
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
    StageClock clock;
    double checksum = 0;
    for (auto _ : state) {
        clock.measure(state, [&] {
            for (uint64_t j = 1; j <= kSizes; ++j) {
                const auto s = static_cast<uint32_t>((j * n + kSizes - 1) / kSizes);
                checksum += TypeCountSd(spectrum.Spectrum, n, s);
            }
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
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
