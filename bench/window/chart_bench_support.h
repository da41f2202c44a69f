#pragma once

#include "analysis/analysis.h"
#include "chart/chart_content.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

namespace quorvel::bench {

// The chart's window at the size the benchmarks draw it, in logical pixels.
inline constexpr int kChartWidth = 900;
inline constexpr int kChartHeight = 520;

// Threads the chart computes its spread on: every core, as the widget does.
unsigned ChartThreads();

// A text analysed as Process does it (standard text, lag 10). The text
// itself is not kept: the tokens hold their own strings.
std::unique_ptr<Analysis> AnalyseText(const std::u16string& text);
// A made-up Zipf text of `tokens` words (see zipf_text.h), analysed.
std::unique_ptr<Analysis> AnalyseZipfText(uint64_t tokens);

// Pixel columns of the panes of a chart `width` logical pixels wide at
// `pixelRatio`, counted as the widget counts them.
uint32_t PlotColumns(int width, double pixelRatio);

// What the widget draws for `columns` pixel columns: the tokens in columns
// and the spread at one point per column.
ChartContent MakeChartContent(const Analysis& analysis, uint32_t columns);

// Adds the lowest and highest run to the statistics of repeated runs, so that
// the output gives the range beside the median.
benchmark::internal::Benchmark* WithRange(benchmark::internal::Benchmark* benchmark);

} // namespace quorvel::bench
