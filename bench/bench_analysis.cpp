// The whole analysis, Analysis::analyse: segmentation, counting, spectrum,
// model and lag metric (lag 10), with the engine's own time for each stage.
#include "analysis/analysis.h"
#include "analysis/segmentation.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

#include <memory>

namespace quorvel::bench {

namespace {

// Averages a stage's summed engine time over the runs and reports it in milliseconds: 0.6 s summed
// over 3 runs gives 200. With no runs it reports 0 rather than dividing by zero.
void stageCounter(benchmark::State& state, const char* name, double seconds, int64_t runs)
{
    state.counters[name] = runs == 0 ? 0 : seconds * 1e3 / static_cast<double>(runs);
}

void wholeAnalysis(benchmark::State& state, BenchInput& input, unsigned threads)
{
    if (!Ready(state, input))
        return;
    StageClock clock;
    StageTimes sum;
    std::size_t tokens = 0;
    for (auto _ : state) {
        // Each run starts from a new Analysis, so no run reuses state an earlier run left behind.
        auto analysis = std::make_unique<Analysis>(); // freed after the measured region
        analysis->setThreads(threads);
        clock.measure(state,
                      [&] { analysis->analyse(input.text(), InputFormat::StandardText, 10); });
        // Only the last run's token count is kept, since every run analyses the same text.
        tokens = analysis->tokens().size();
        const StageTimes& t = analysis->times();
        // The engine's own stage times are summed over every run and averaged per run below.
        sum.segmentation += t.segmentation;
        sum.counting += t.counting;
        sum.spectrum += t.spectrum;
        sum.expectation += t.expectation;
        sum.lagMetric += t.lagMetric;
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["ns/token"] = clock.wallNsPer(static_cast<double>(tokens));
    clock.reportOthers(state);
    stageCounter(state, "seg_ms", sum.segmentation, clock.runs());
    stageCounter(state, "count_ms", sum.counting, clock.runs());
    stageCounter(state, "spectrum_ms", sum.spectrum, clock.runs());
    stageCounter(state, "model_ms", sum.expectation, clock.runs());
    stageCounter(state, "lag_ms", sum.lagMetric, clock.runs());
}

} // namespace

void RegisterAnalysisBenchmarks(const Inputs& inputs)
{
    // Each input is registered twice, with one and with two threads, giving names such as
    // analysis/zipf_1e6/threads_2.
    for (const unsigned threads : {1u, 2u})
        for (BenchInput* input : inputs) {
            auto* b = benchmark::RegisterBenchmark(BenchName("analysis", *input, threads).c_str(),
                                                   [input, threads](benchmark::State& state) {
                                                       wholeAnalysis(state, *input, threads);
                                                   });
            b->UseManualTime()->Unit(benchmark::kMillisecond);
            // Inputs of five million expected tokens or more, here zipf_1e7, run a single
            // iteration.
            if (RunOnce(*input))
                b->Iterations(1);
        }
}

} // namespace quorvel::bench
