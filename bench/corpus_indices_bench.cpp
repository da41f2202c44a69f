// `quorvel-cli indices` on whole corpora, through the command's own function:
// listing the folder, reading each file, segmentation, the indices and the
// table, with the rows going to memory. Inputs, made once and kept in DIR:
// a corpus of 1,000 made-up Zipf texts of 20 to 180 KB, 100 MB in all, and a
// single made-up text of 10^7 tokens.
//
//   quorvel_corpus_indices_bench --corpus=DIR [Google Benchmark options]
//
// The files are read from the page cache after the first run, as they would
// be on a machine with memory to spare.
#include "analysis/lexical_indices.h"
#include "bench/stage_clock.h"
#include "bench/zipf_text.h"
#include "cli/file_analysis.h"
#include "cli/indices_command.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorvel::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kTexts = 1000;
constexpr int kGroups = 10;                  // texts cut from one made-up stream each
constexpr uint64_t kGroupBytes = 10'000'000; // 100 MB in all
constexpr uint64_t kGroupTokens = 1'750'000; // about 10.5 MB of text, some to spare
constexpr uint64_t kSingleTokens = 10'000'000;
constexpr std::string_view kStamp = "corpus 1\n"; // changes whenever the inputs do

// ASCII text (every made-up text is) as the bytes of a file.
std::string bytesOf(std::u16string_view text)
{
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(text[i]);
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("Cannot write " + path.string());
}

// The sizes of a group's texts: spread evenly between 0.2 and 1.8 times the
// mean (a golden-ratio sequence, so that neighbours differ), summing to
// kGroupBytes.
std::vector<uint64_t> textSizes(int group)
{
    const int texts = kTexts / kGroups;
    std::vector<double> weights;
    double sum = 0;
    for (int i = 0; i < texts; ++i) {
        double unused = 0;
        const double spread = std::modf((group * texts + i) * 0.6180339887498949, &unused);
        weights.push_back(0.2 + 1.6 * spread);
        sum += weights.back();
    }
    std::vector<uint64_t> sizes;
    for (const double weight : weights)
        sizes.push_back(static_cast<uint64_t>(weight / sum * kGroupBytes));
    return sizes;
}

// Makes the corpus and the single text in `dir` unless they are there.
void makeInputs(const fs::path& dir)
{
    const fs::path stamp = dir / "complete";
    std::ifstream stampIn(stamp);
    if (std::string seen((std::istreambuf_iterator<char>(stampIn)), {}); seen == kStamp)
        return;
    std::cerr << "Making the corpus in " << dir << " (once)...\n";
    fs::remove_all(dir);
    fs::create_directories(dir / "corpus");
    int index = 0;
    for (int group = 0; group < kGroups; ++group) {
        const std::string stream = bytesOf(
            MakeZipfText({.tokens = kGroupTokens, .seed = 7000 + static_cast<uint64_t>(group)}));
        std::size_t start = 0;
        for (const uint64_t size : textSizes(group)) {
            // Whole paragraphs: each text ends after the first break past its size.
            std::size_t end = stream.find("\r\n", start + size);
            end = end == std::string::npos ? stream.size() : end + 2;
            char name[16];
            std::snprintf(name, sizeof name, "t%04d.txt", index++);
            writeFile(dir / "corpus" / name, std::string_view(stream).substr(start, end - start));
            start = end;
        }
    }
    writeFile(dir / "single-1e7.txt", bytesOf(MakeZipfText({.tokens = kSingleTokens})));
    writeFile(stamp, kStamp);
}

uint64_t bytesIn(const fs::path& path)
{
    if (!fs::is_directory(path))
        return fs::file_size(path);
    uint64_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(path))
        bytes += entry.file_size();
    return bytes;
}

// Runs the command on `path` with `jobs` texts at once, timed; the rows are
// counted so that a run that wrote the wrong table is not reported.
void corpusIndices(benchmark::State& state, const fs::path& path, uint32_t jobs,
                   std::size_t expectedRows)
{
    cli::IndicesOptions options;
    options.paths = {path.string()};
    options.jobs = jobs;
    const double megabytes = static_cast<double>(bytesIn(path)) / 1e6;
    StageClock clock;
    for (auto _ : state) {
        std::ostringstream out, err;
        int exitCode = 0;
        clock.measure(state, [&] { exitCode = cli::runIndices(options, out, err); });
        const std::string table = out.str();
        const auto lines = static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n'));
        if (exitCode != 0 || lines != expectedRows + 7) {
            state.SkipWithError(("exit code " + std::to_string(exitCode) + ", " +
                                 std::to_string(lines) + " lines: " + err.str())
                                    .c_str());
            return;
        }
    }
    const double seconds = clock.wallNsPer(1) * 1e-9;
    state.counters["MB"] = megabytes;
    state.counters["MB/s"] = megabytes / seconds;
    state.counters["core_s"] = clock.cpuNsPer(1) * 1e-9;
    clock.reportOthers(state);
}

// Reading and segmenting the single text alone, for what the indices add.
void readAndSegment(benchmark::State& state, const fs::path& path)
{
    StageClock clock;
    std::size_t tokens = 0;
    double readSeconds = 0;
    double segmentSeconds = 0;
    for (auto _ : state) {
        cli::FileAnalysis file;
        file.path = path.string();
        clock.measure(state, [&] {
            cli::segmentFile(file, InputFormat::StandardText,
                             [&](const TokenList& list) { tokens = list.size(); });
        });
        readSeconds += file.readSeconds;
        segmentSeconds += file.analysis.times().segmentation;
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    // Of which reading and decoding the file, and segmenting its text.
    state.counters["read_s"] = readSeconds / static_cast<double>(clock.runs());
    state.counters["segment_s"] = segmentSeconds / static_cast<double>(clock.runs());
    clock.reportOthers(state);
}

// The engine's indices of the single text alone, its tokens made beforehand.
void indicesOnly(benchmark::State& state, const fs::path& path)
{
    cli::FileAnalysis file;
    file.path = path.string();
    cli::segmentFile(file, InputFormat::StandardText, [](const TokenList&) {});
    StageClock clock;
    for (auto _ : state)
        clock.measure(state, [&] {
            benchmark::DoNotOptimize(ComputeLexicalIndices(file.analysis.tokens(), {}));
        });
    state.counters["tokens"] = static_cast<double>(file.analysis.tokens().size());
    clock.reportOthers(state);
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

constexpr std::string_view kCorpusOption = "--corpus=";

} // namespace

int Main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(kCorpusOption)) {
            std::cerr << "quorvel_corpus_indices_bench: unknown option " << arg << "\n";
            return 2;
        }
        dir = arg.substr(kCorpusOption.size());
    }
    if (dir.empty()) {
        std::cerr << "quorvel_corpus_indices_bench: name the folder of the inputs: --corpus=DIR\n";
        return 2;
    }
    makeInputs(dir);
    const fs::path corpus = dir / "corpus";
    const fs::path single = dir / "single-1e7.txt";
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (const unsigned jobs : {cores, 1u})
        benchmark::RegisterBenchmark(
            ("corpus_indices/1000_texts/jobs_" + std::to_string(jobs)).c_str(),
            [=](benchmark::State& state) { corpusIndices(state, corpus, jobs, kTexts); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
    benchmark::RegisterBenchmark(
        "corpus_indices/single_1e7_tokens",
        [=](benchmark::State& state) { corpusIndices(state, single, 0, 1); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("corpus_indices/single_1e7_tokens/read_and_segment_only",
                                 [=](benchmark::State& state) { readAndSegment(state, single); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("corpus_indices/single_1e7_tokens/indices_only",
                                 [=](benchmark::State& state) { indicesOnly(state, single); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::AddCustomContext("load_average_at_start", loadAverage());
    benchmark::RunSpecifiedBenchmarks();
    std::cerr << "Load average at the end: " << loadAverage() << "\n";
    benchmark::Shutdown();
    return 0;
}

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    return quorvel::bench::Main(argc, argv);
}
