// The growth chart's own work ("Vocabulary growth"), at 900×520 logical
// pixels, the plot 822 pixel columns wide at device pixel ratio 1 and 1644 at
// ratio 2:
//   redraw/<text>/<ratio>x/forwards  PaintGrowthChart into an image, the
//                                    forward curves only;
//   redraw/<text>/<ratio>x/all       the same with the backward curves, a span
//                                    in view and a token under the pointer;
//   redraw/<text>/widget             the GrowthChart widget repainting itself,
//                                    everything shown, at ratio 1;
//   open/<text>/columns/<G>          GrowthColumns: the tokens cut into G columns;
//   open/<text>/spread/<G>           SpreadCurve at G points, on every core;
//   open/<text>/analysis_changed     GrowthChart::analysisChanged() on the
//                                    widget: both of the above at 822 columns.
// The texts are the King James Bible (--kjv=PATH or $QUORVEL_KJV) and made-up
// Zipf texts of 10^6 and 10^7 words (see zipf_text.h). The counter
// others_cpu% is what the rest of the machine used meanwhile.
//
//   QT_QPA_PLATFORM=offscreen quorvel_chart_bench [--kjv=PATH] [Google Benchmark options]
#include "bench/stage_clock.h"
#include "bench/text_file.h"
#include "bench/window/bench_app_main.h"
#include "bench/window/chart_bench_support.h"
#include "chart/chart_painting.h"
#include "chart/growth_chart.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorvel::bench {

namespace {

std::string gKjvPath;

// A text the benchmarks run on, and how to analyse it.
struct Text
{
    std::string name;
    std::function<std::unique_ptr<Analysis>()> analyse;
};

const std::vector<Text>& texts()
{
    static const std::vector<Text> all{
        {"kjv", [] { return AnalyseText(ReadTextFile(gKjvPath)); }},
        {"zipf_1e6", [] { return AnalyseZipfText(1'000'000); }},
        {"zipf_1e7", [] { return AnalyseZipfText(10'000'000); }},
    };
    return all;
}

// What is kept per text for all its benchmarks: the analysis, the chart's
// content per column count, and a shown widget. The widgets must go before
// the application object.
struct Prepared
{
    std::unique_ptr<Analysis> analysis;
    std::map<uint32_t, ChartContent> contents;
    std::unique_ptr<GrowthChart> widget;
};

std::map<std::string, Prepared>& prepared()
{
    static std::map<std::string, Prepared> kept;
    return kept;
}

// The analysis of text `name`, made on first use; null, with the benchmark
// skipped, when the text cannot be had.
const Analysis* analysisOf(benchmark::State& state, const std::string& name)
{
    if (name == "kjv" && gKjvPath.empty()) {
        state.SkipWithError("no --kjv=PATH given");
        return nullptr;
    }
    Prepared& p = prepared()[name];
    if (!p.analysis)
        for (const Text& text : texts())
            if (text.name == name)
                p.analysis = text.analyse();
    return p.analysis.get();
}

const ChartContent& contentOf(const std::string& name, uint32_t columns)
{
    Prepared& p = prepared()[name];
    auto found = p.contents.find(columns);
    if (found == p.contents.end())
        found = p.contents.emplace(columns, MakeChartContent(*p.analysis, columns)).first;
    return found->second;
}

// The widget at the benchmarks' size, shown and painted once, which makes its
// columns and spread.
GrowthChart& widgetOf(const std::string& name)
{
    Prepared& p = prepared()[name];
    if (!p.widget) {
        p.widget = std::make_unique<GrowthChart>(*p.analysis);
        p.widget->resize(kChartWidth, kChartHeight);
        p.widget->show();
        QApplication::processEvents();
    }
    return *p.widget;
}

void setCounters(benchmark::State& state, const Analysis& analysis, uint32_t columns,
                 const StageClock& clock)
{
    state.counters["tokens"] = static_cast<double>(analysis.tokens().size());
    state.counters["columns"] = columns;
    clock.reportOthers(state);
}

// A page of text in view, a third of the way in.
std::pair<uint32_t, uint32_t> viewSpanOf(uint32_t tokens)
{
    return {tokens / 3, std::min(tokens - 1, tokens / 3 + 400)};
}

void Redraw(benchmark::State& state, const std::string& name, double ratio, bool everything)
{
    const Analysis* analysis = analysisOf(state, name);
    if (!analysis)
        return;
    const uint32_t columns = PlotColumns(kChartWidth, ratio);
    ChartContent content = contentOf(name, columns);
    const uint32_t n = content.tokenTotal();
    content.backwardShown = everything;
    if (everything) {
        content.viewSpan = viewSpanOf(n);
        content.hoveredToken = n / 2; // the pointer halfway
    }
    QImage image(QSize(kChartWidth, kChartHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const QRectF area(0, 0, kChartWidth, kChartHeight);
    const auto draw = [&] {
        QPainter painter(&image);
        PaintGrowthChart(painter, area, content);
    };
    draw(); // whatever the first drawing sets up is left out
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, draw);
    setCounters(state, *analysis, columns, clock);
}

void WidgetRedraw(benchmark::State& state, const std::string& name)
{
    const Analysis* analysis = analysisOf(state, name);
    if (!analysis)
        return;
    GrowthChart& chart = widgetOf(name);
    const auto n = static_cast<uint32_t>(analysis->tokens().size());
    chart.setBackwardShown(true);
    chart.setViewSpan(viewSpanOf(n));
    const QPointF hovered = chart.pointOfToken(n / 2);
    QMouseEvent move(QEvent::MouseMove, hovered, chart.mapToGlobal(hovered), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    QApplication::processEvents();
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] { chart.repaint(); });
    setCounters(state, *analysis, static_cast<uint32_t>(chart.content().columns.size()), clock);
    chart.setBackwardShown(false);
}

void Columns(benchmark::State& state, const std::string& name, uint32_t columns)
{
    const Analysis* analysis = analysisOf(state, name);
    if (!analysis)
        return;
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] {
            const std::vector<GrowthColumn> result = GrowthColumns(analysis->tokens(), columns);
            benchmark::DoNotOptimize(result.data());
        });
    setCounters(state, *analysis, columns, clock);
}

void Spread(benchmark::State& state, const std::string& name, uint32_t columns)
{
    const Analysis* analysis = analysisOf(state, name);
    if (!analysis)
        return;
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] {
            const SpreadCurve spread(*analysis, columns, ChartThreads());
            benchmark::DoNotOptimize(spread.maximum());
        });
    setCounters(state, *analysis, columns, clock);
    state.counters["threads"] = ChartThreads();
}

// The repaint analysisChanged() asks for is left to the event loop, outside
// the time: the redraw benchmarks time it.
void AnalysisChanged(benchmark::State& state, const std::string& name)
{
    const Analysis* analysis = analysisOf(state, name);
    if (!analysis)
        return;
    GrowthChart& chart = widgetOf(name);
    StageClock clock;
    for (auto _ : state) {
        clock.measure(state, [&] { chart.analysisChanged(); });
        QApplication::processEvents();
    }
    setCounters(state, *analysis, static_cast<uint32_t>(chart.content().columns.size()), clock);
    state.counters["threads"] = ChartThreads();
}

benchmark::internal::Benchmark* timed(benchmark::internal::Benchmark* benchmark)
{
    return WithRange(benchmark->UseManualTime()->Unit(benchmark::kMillisecond));
}

void registerBenchmarks(int argc, char** argv)
{
    gKjvPath = KjvPath(argc, argv);
    const uint32_t narrow = PlotColumns(kChartWidth, 1);
    const uint32_t wide = PlotColumns(kChartWidth, 2);
    for (const Text& text : texts()) {
        const std::string& name = text.name;
        for (const uint32_t columns : {narrow, wide}) {
            const std::string g = std::to_string(columns);
            timed(benchmark::RegisterBenchmark(("open/" + name + "/columns/" + g).c_str(), Columns,
                                               name, columns));
            timed(benchmark::RegisterBenchmark(("open/" + name + "/spread/" + g).c_str(), Spread,
                                               name, columns));
        }
        timed(benchmark::RegisterBenchmark(("open/" + name + "/analysis_changed").c_str(),
                                           AnalysisChanged, name));
        for (const int ratio : {1, 2})
            for (const bool everything : {false, true}) {
                const std::string caseName = "redraw/" + name + "/" + std::to_string(ratio) + "x/" +
                                             (everything ? "all" : "forwards");
                timed(benchmark::RegisterBenchmark(caseName.c_str(), Redraw, name,
                                                   static_cast<double>(ratio), everything));
            }
        timed(benchmark::RegisterBenchmark(("redraw/" + name + "/widget").c_str(), WidgetRedraw,
                                           name));
    }
}

} // namespace

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    using namespace quorvel::bench;
    return RunWindowBenchmarks(argc, argv, registerBenchmarks, [] { prepared().clear(); });
}
