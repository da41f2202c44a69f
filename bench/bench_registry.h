#pragma once

#include "analysis/segmentation.h"
#include "bench/bench_input.h"
#include "bench/stage_clock.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <vector>

namespace quorvel::bench {

using Inputs = std::vector<BenchInput*>;

// Each registers its benchmarks for every input, named "<stage>/<input>[/...]".
void RegisterTextStageBenchmarks(const Inputs& inputs);
void RegisterSpectrumBenchmarks(const Inputs& inputs);
void RegisterModelBenchmarks(const Inputs& inputs);
void RegisterLagMetricBenchmarks(const Inputs& inputs);
void RegisterAnalysisBenchmarks(const Inputs& inputs);
void RegisterSpreadBenchmarks(const Inputs& inputs);
void RegisterIndicesBenchmarks(const Inputs& inputs);
// Also on a megabyte of Chinese and of Thai of its own.
void RegisterUnicodeWordsBenchmarks(const Inputs& inputs);
void RegisterX87LimitBenchmarks();

// True when `input` can be used; otherwise skips the benchmark with the
// reason. Loads the text, so its cost stays out of the measured runs.
bool Ready(benchmark::State& state, BenchInput& input);

// Segments `input`'s text in `format` once per benchmark iteration, each time
// into a new token list, and times the segmentation alone with `clock` (the
// list is freed outside the measured region). Returns how many tokens the last
// run found.
std::size_t TimeSegmentation(benchmark::State& state, StageClock& clock, BenchInput& input,
                             InputFormat format);

// True for inputs so large that one run of the slow stages takes seconds: run those once.
bool RunOnce(const BenchInput& input);

// "<stage>/<input>" and, with threads > 0, "/threads_<n>".
std::string BenchName(const std::string& stage, const BenchInput& input, unsigned threads = 0);

} // namespace quorvel::bench
