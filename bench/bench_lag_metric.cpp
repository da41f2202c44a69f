// ComputeLagMetric with lag 10 on the differences the model left. One window
// step moves one token's window one neighbour further on each side, forwards
// and backwards: N x lag steps in all.
#include "analysis/lag_metric.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

namespace quorvel::bench {

namespace {

constexpr int32_t kLag = 10;

void lagMetric(benchmark::State& state, BenchInput& input, unsigned threads)
{
    if (!Ready(state, input))
        return;
    TokenList& tokens = input.modelled();
    MetricRanges ranges;
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] { ComputeLagMetric(tokens.records(), kLag, ranges, threads); });
    const double steps = static_cast<double>(tokens.size()) * kLag;
    state.counters["steps"] = steps;
    state.counters["ns/step"] = clock.wallNsPer(steps);
    state.counters["core_ns/step"] = clock.cpuNsPer(steps);
    clock.reportOthers(state);
}

} // namespace

void RegisterLagMetricBenchmarks(const Inputs& inputs)
{
    for (const unsigned threads : {1u, 2u})
        for (BenchInput* input : inputs)
            benchmark::RegisterBenchmark(
                BenchName("lag_metric", *input, threads).c_str(),
                [input, threads](benchmark::State& state) { lagMetric(state, *input, threads); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
