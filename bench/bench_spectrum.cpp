// BuildSpectrum: condensing the per-type counters into the frequency spectrum.
#include "analysis/spectrum.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

namespace quorvel::bench {

namespace {

void spectrum(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    const TypeDictionary& counts = input.counts();
    StageClock clock;
    std::size_t entries = 0;
    for (auto _ : state) {
        TypeDictionary typeCounters = counts; // BuildSpectrum empties it
        SpectrumData result;                  // freed after the measured region
        // Only BuildSpectrum is measured; the copy above is made before it, and the result is
        // freed after.
        clock.measure(state, [&] { result = BuildSpectrum(typeCounters); });
        entries = result.classes.size();
    }
    // The counters use the kept counts and the last run's entry count; every run starts from the
    // same counters.
    state.counters["types"] = static_cast<double>(counts.size());
    state.counters["entries"] = static_cast<double>(entries);
    // The per-type figure divides by the number of types in the counters, not by the spectrum's
    // entries.
    state.counters["ns/type"] = clock.wallNsPer(static_cast<double>(counts.size()));
    clock.reportOthers(state);
}

} // namespace

void RegisterSpectrumBenchmarks(const Inputs& inputs)
{
    // One benchmark per input with no thread count, e.g. spectrum/kjv.
    for (BenchInput* input : inputs)
        benchmark::RegisterBenchmark(BenchName("spectrum", *input).c_str(),
                                     [input](benchmark::State& state) { spectrum(state, *input); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
