#pragma once

#include "bench/machine_load.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace quorvel::bench {

// Times one stage per benchmark iteration, and only the stage: the wall time
// goes to the benchmark as the iteration's manual time, and the process CPU
// time (all threads) is summed too, so that a multi-threaded stage can be
// costed per core. It also notes how much CPU the rest of the machine used
// meanwhile, since on two cores any other work distorts the figures. Use with
// UseManualTime().
class StageClock
{
public:
    template <class Stage> void measure(benchmark::State& state, Stage&& stage)
    {
        // The outer pair of CPU readings also covers reading /proc/stat, which
        // the machine's busy time includes too.
        const double outer0 = processCpuSeconds();
        const double machine0 = MachineBusySeconds();
        const double cpu0 = processCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        stage();
        const auto wall1 = std::chrono::steady_clock::now();
        const double cpu1 = processCpuSeconds();
        const double machine1 = MachineBusySeconds();
        const double outer1 = processCpuSeconds();
        const double wall = std::chrono::duration<double>(wall1 - wall0).count();
        state.SetIterationTime(wall);
        wallSeconds_ += wall;
        cpuSeconds_ += cpu1 - cpu0;
        othersSeconds_ += (machine1 - machine0) - (outer1 - outer0);
        ++runs_;
    }

    // Average wall (elapsed) nanoseconds of one run, per unit of work.
    double wallNsPer(double unitsPerRun) const { return nsPer(wallSeconds_, unitsPerRun); }
    // Average CPU nanoseconds of one run, summed over threads, per unit of
    // work: what one unit costs one core.
    double cpuNsPer(double unitsPerRun) const { return nsPer(cpuSeconds_, unitsPerRun); }
    int64_t runs() const { return runs_; }
    // CPU the rest of the machine used during the runs, in percent of their
    // elapsed time (100: one core's worth). /proc/stat counts in ticks of
    // 10 ms, so short runs only give a rough figure.
    double othersCpuPercent() const
    {
        return wallSeconds_ <= 0 ? 0 : std::max(0.0, othersSeconds_) * 100 / wallSeconds_;
    }
    // Sets the "others_cpu%" counter.
    void reportOthers(benchmark::State& state) const
    {
        state.counters["others_cpu%"] = othersCpuPercent();
    }

private:
    double nsPer(double seconds, double unitsPerRun) const
    {
        return runs_ == 0 || unitsPerRun <= 0 ? 0 : seconds * 1e9 / (runs_ * unitsPerRun);
    }

    static double processCpuSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    double wallSeconds_ = 0;
    double cpuSeconds_ = 0;
    double othersSeconds_ = 0;
    int64_t runs_ = 0;
};

} // namespace quorvel::bench
