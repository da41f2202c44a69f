// ComputeLexicalIndices with the default parameters on a segmented text: the
// spectrum, the moving and segmental TTRs, MTLD both ways and E(42).
#include "analysis/lexical_indices.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

namespace quorvel::bench {

namespace {

void indices(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    // The first call segments and counts the text, outside the measured runs; later calls reuse
    // the result.
    const TokenList& tokens = input.counted();
    StageClock clock;
    // Summing three of the indices into a checksum, with absent ones taken as 0, keeps their
    // computation from being optimised away.
    double checksum = 0;
    for (auto _ : state) {
        clock.measure(state, [&] {
            const LexicalIndices x = ComputeLexicalIndices(tokens, IndexParameters());
            checksum += x.MATTR.value_or(0) + x.MTLD.value_or(0) + x.HDD.value_or(0);
        });
    }
    benchmark::DoNotOptimize(checksum);
    // The per-token figure is taken over the counted text's token count.
    state.counters["tokens"] = static_cast<double>(tokens.size());
    state.counters["ns/token"] = clock.wallNsPer(static_cast<double>(tokens.size()));
    clock.reportOthers(state);
}

} // namespace

void RegisterIndicesBenchmarks(const Inputs& inputs)
{
    // One benchmark per input, with no thread count in its name, e.g. indices/zipf_1e5.
    for (BenchInput* input : inputs) {
        auto* b = benchmark::RegisterBenchmark(
            BenchName("indices", *input).c_str(),
            [input](benchmark::State& state) { indices(state, *input); });
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (RunOnce(*input))
            b->Iterations(1);
    }
}

} // namespace quorvel::bench
