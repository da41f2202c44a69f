// Writing and reading RTF of a million coloured characters, a background
// colour per word.
//
//   quorvel_rtf_bench [Google Benchmark options]
#include "bench/coloured_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace quorvel::bench {

namespace {

// Built once, on first use, and shared by both benchmarks, so its cost falls before any timed
// iteration.
const rtf::Document& millionCharacters()
{
    static const rtf::Document document = MakeColouredDocument({});
    return document;
}

const std::string& millionCharactersRtf()
{
    // This is the RTF the read benchmark parses. writeRtf first asks for it in setCounters, after
    // its timed loop has finished.
    static const std::string rtf = rtf::WriteRtf(millionCharacters());
    return rtf;
}

std::size_t characterCount(const rtf::Document& document)
{
    std::size_t count = 0;
    for (const rtf::Run& run : document.runs)
        count += run.text.size();
    return count;
}

void setCounters(benchmark::State& state)
{
    const rtf::Document& document = millionCharacters();
    state.counters["characters"] = static_cast<double>(characterCount(document));
    state.counters["runs"] = static_cast<double>(document.runs.size());
    state.counters["rtf_bytes"] = static_cast<double>(millionCharactersRtf().size());
    // Both benchmarks report the RTF's size per iteration, so write and read throughput compare
    // over the same bytes.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(millionCharactersRtf().size()));
}

// Times `step` alone; what it returns is freed outside the measured time.
template <class Step> void timeEachIteration(benchmark::State& state, Step&& step)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Only the step lies between the two clock reads; the result is destroyed at the end of
        // the loop body, after the time is taken.
        auto result = step();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result);
        // With UseManualTime, this per-iteration time is what the benchmark reports.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void writeRtf(benchmark::State& state)
{
    const rtf::Document& document = millionCharacters();
    timeEachIteration(state, [&] { return rtf::WriteRtf(document); });
    setCounters(state);
}

void readRtf(benchmark::State& state)
{
    const std::string& rtf = millionCharactersRtf();
    timeEachIteration(state, [&] { return rtf::ReadRtf(rtf); });
    setCounters(state);
}

BENCHMARK(writeRtf)
    ->Name("rtf/write/1e6_characters")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRtf)->Name("rtf/read/1e6_characters")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quorvel::bench

// Supplies main, which runs the two benchmarks registered above.
BENCHMARK_MAIN();
