// ComputeExpectation, the combinatorial model. Its work is one x87 step per
// spectrum entry and sample size while the entry's term is alive: the term of
// an entry of frequency f is alive for the sample sizes 1 .. N - f + 1 and
// exactly zero beyond. The plain N x F (sizes times entries) is reported
// beside it, and so are the significant steps: those whose term is still at
// least 2^-56, below which subtracting it leaves any E of 0.5 or more as it is
// (rounded to 64 and then 53 bits), so that a model may skip the rest.
#include "analysis/expectation.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

#include <cmath>

namespace quorvel::bench {

namespace {

struct ModelWork
{
    double liveSteps = 0;        // sum over entries of N - frequency + 1
    double plainSteps = 0;       // N x entries
    double significantSteps = 0; // steps while the term is at least 2^-56
};

// The steps of one entry until its term falls below 2^-56. The term after s
// sizes is types C(N-f, s) / C(N, s), which falls with s; its logarithm comes
// from lgamma, so the count is exact up to a step or so of rounding.
double significantStepsOf(const SpectrumClass& e, uint32_t N)
{
    const double f = e.frequency;
    const double n = N;
    const double base =
        std::log(static_cast<double>(e.types)) + std::lgamma(n - f + 1) - std::lgamma(n + 1);
    const auto logTerm = [&](double s) {
        return base - std::lgamma(n - f - s + 1) + std::lgamma(n - s + 1);
    };
    const double negligible = -56 * std::log(2.0); // log 2^-56
    const uint32_t live = N - e.frequency + 1;
    if (live <= 1 || logTerm(live - 1) >= negligible)
        return live;
    uint32_t lo = 1, hi = live - 1; // the first size whose term is negligible
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (logTerm(mid) < negligible)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

ModelWork workOf(const SpectrumData& s)
{
    ModelWork w;
    for (const SpectrumClass& e : s.classes) {
        w.liveSteps += static_cast<double>(s.tokenTotal) - e.frequency + 1;
        w.significantSteps += significantStepsOf(e, s.tokenTotal);
    }
    w.plainSteps = static_cast<double>(s.tokenTotal) * static_cast<double>(s.classes.size());
    return w;
}

void model(benchmark::State& state, BenchInput& input, unsigned threads)
{
    if (!Ready(state, input))
        return;
    SpectrumData& s = input.spectrum();
    TokenList& tokens = input.counted();
    StageClock clock;
    for (auto _ :
         state) // every run starts the spectrum afresh and rewrites difference, differenceBackwards
        clock.measure(state, [&] {
            ComputeExpectation(s.classes, s.typeTotal, s.tokenTotal, tokens.records(), threads);
        });
    const ModelWork w = workOf(s);
    state.counters["N"] = s.tokenTotal;
    state.counters["entries"] = static_cast<double>(s.classes.size());
    state.counters["live_steps"] = w.liveSteps;
    state.counters["NxF_steps"] = w.plainSteps;
    state.counters["ns/live_step"] = clock.wallNsPer(w.liveSteps);
    state.counters["core_ns/live_step"] = clock.cpuNsPer(w.liveSteps);
    state.counters["ns/NxF_step"] = clock.wallNsPer(w.plainSteps);
    state.counters["significant_steps"] = w.significantSteps;
    state.counters["ns/significant_step"] = clock.wallNsPer(w.significantSteps);
    state.counters["core_ns/significant_step"] = clock.cpuNsPer(w.significantSteps);
    clock.reportOthers(state);
}

} // namespace

void RegisterModelBenchmarks(const Inputs& inputs)
{
    for (const unsigned threads : {1u, 2u})
        for (BenchInput* input : inputs) {
            auto* b = benchmark::RegisterBenchmark(
                BenchName("model", *input, threads).c_str(),
                [input, threads](benchmark::State& state) { model(state, *input, threads); });
            b->UseManualTime()->Unit(benchmark::kMillisecond);
            if (RunOnce(*input))
                b->Iterations(1);
        }
}

} // namespace quorvel::bench
