// What the x87 unit can deliver for the model's step, as the yardstick for the
// model's own figures. The step is the model's: one extended-precision
// product of the term with (d - f) and 1/d, rounded to double, then one
// extended-precision subtraction from the expected count, rounded to double.
// Here many independent terms are interleaved, so no step waits for another
// and the time per step is the arithmetic's throughput on one core.
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace quorvel::bench {

namespace {

constexpr int kLanes = 16;        // independent terms advanced together
constexpr uint32_t kSizes = 4096; // sample sizes per pass
constexpr int kPasses = 64;       // passes per run and thread
constexpr uint32_t kD0 = 1u << 20;

struct alignas(64) Lanes
{
    std::array<double, kLanes> v{};
    std::array<double, kLanes> c{};
};

// The lane loop is kept rolled so that each term lives in memory between its
// steps, as in the model, instead of in 80-bit spills of the x87 stack.
[[gnu::noinline]] void advanceLanes(Lanes& lanes, const double* r)
{
    for (uint32_t b = 0; b < kSizes; ++b) {
        const int64_t d = kD0 - b;
#pragma GCC unroll 1
        for (int l = 0; l < kLanes; ++l) {
            const int64_t k = d - (l + 1);
            lanes.v[l] = static_cast<double>((static_cast<long double>(k) * lanes.v[l]) * r[b]);
            lanes.c[l] = static_cast<double>(static_cast<long double>(lanes.c[l]) - lanes.v[l]);
        }
    }
}

void runPasses(Lanes& lanes, const std::vector<double>& r)
{
    for (int p = 0; p < kPasses; ++p) {
        lanes.v.fill(1.0);
        advanceLanes(lanes, r.data());
        benchmark::DoNotOptimize(lanes);
    }
}

void x87Limit(benchmark::State& state, unsigned threads)
{
    std::vector<double> r(kSizes);
    for (uint32_t b = 0; b < kSizes; ++b)
        r[b] = static_cast<double>(1.0L / static_cast<long double>(kD0 - b));
    std::vector<Lanes> lanes(threads);
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] {
            std::vector<std::jthread> helpers;
            for (unsigned t = 1; t < threads; ++t)
                helpers.emplace_back([&, t] { runPasses(lanes[t], r); });
            runPasses(lanes[0], r);
        });
    const double steps = double{kLanes} * kSizes * kPasses * threads;
    state.counters["steps"] = steps;
    state.counters["ns/step"] = clock.wallNsPer(steps);
    state.counters["core_ns/step"] = clock.cpuNsPer(steps);
    clock.reportOthers(state);
}

} // namespace

void RegisterX87LimitBenchmarks()
{
    for (const unsigned threads : {1u, 2u})
        benchmark::RegisterBenchmark(
            ("x87_step_limit/threads_" + std::to_string(threads)).c_str(),
            [threads](benchmark::State& state) { x87Limit(state, threads); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
