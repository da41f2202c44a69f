/*
 * Builds the shared inputs of the chart benchmarks: the thread count, analysed texts, plot column
 * counts, chart content and min/max statistics. AnalyseZipfText goes through AnalyseText, so
 * made-up and real texts are analysed alike. ChartThreads sets both the analysis threads and the
 * spread threads in MakeChartContent.
 */
#include "bench/window/chart_bench_support.h"

#include "bench/zipf_text.h"
#include "chart/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace quorvel::bench {

unsigned ChartThreads()
{
    // hardware_concurrency returns 0 when the count is unknown, so max keeps at least one thread.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::unique_ptr<Analysis> AnalyseText(const std::u16string& text)
{
    auto analysis = std::make_unique<Analysis>();
    analysis->setThreads(ChartThreads());
    analysis->analyse(text, InputFormat::StandardText, 10);
    return analysis;
}

std::unique_ptr<Analysis> AnalyseZipfText(uint64_t tokens)
{
    ZipfTextOptions options;
    options.tokens = tokens;
    return AnalyseText(MakeZipfText(options));
}

uint32_t PlotColumns(int width, double pixelRatio)
{
    const double plotWidth = width - ChartGeometry::kLeftMargin - ChartGeometry::kRightMargin;
    // With 822 logical plot pixels, ratio 2 gives 1644 columns. ceil counts a partly covered pixel
    // at a fractional ratio, and max keeps one column when the margins fill the width.
    return static_cast<uint32_t>(std::max(1.0, std::ceil(plotWidth * pixelRatio)));
}

ChartContent MakeChartContent(const Analysis& analysis, uint32_t columns)
{
    ChartContent content;
    content.analysis = &analysis;
    content.columns = GrowthColumns(analysis.tokens(), columns);
    content.spread = SpreadCurve(analysis, columns, ChartThreads());
    return content;
}

namespace {

double lowest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

double highest(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

} // namespace

benchmark::internal::Benchmark* WithRange(benchmark::internal::Benchmark* benchmark)
{
    // Each function receives the per-repetition values of a benchmark and reports their extreme.
    return benchmark->ComputeStatistics("min", lowest)->ComputeStatistics("max", highest);
}

} // namespace quorvel::bench
