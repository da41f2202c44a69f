// The engine's benchmarks: every stage alone and the whole analysis, on made-up
// Zipf texts of 10^5, 10^6 and 10^7 tokens and on the King James Bible.
//
//   quorvel_bench [--kjv=PATH] [Google Benchmark options]
//
// The Bible is read from PATH, or from $QUORVEL_KJV; without either, or when
// the file is not there, its benchmarks are skipped with the reason.
#include "bench/bench_registry.h"
#include "bench/text_file.h"
#include "bench/zipf_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

namespace quorvel::bench {

namespace {

constexpr std::string_view kKjvOption = "--kjv=";

std::string kjvPathFrom(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with(kKjvOption))
            return std::string(arg.substr(kKjvOption.size()));
    const char* env = std::getenv("QUORVEL_KJV");
    return env ? env : "";
}

// Google Benchmark has taken its own options out; anything else but --kjv is a mistake.
bool onlyKnownOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (!std::string_view(argv[i]).starts_with(kKjvOption)) {
            std::cerr << "quorvel_bench: unknown option " << argv[i] << "\n";
            return false;
        }
    return true;
}

BenchInput zipfInput(const char* name, uint64_t tokens)
{
    return BenchInput(
        name, [tokens] { return MakeZipfText({.tokens = tokens}); }, tokens);
}

BenchInput kjvInput(const std::string& path)
{
    const char* name = "kjv";
    if (path.empty())
        return BenchInput::Missing(name, "no King James Bible text: pass --kjv=PATH or set "
                                         "QUORVEL_KJV (bash bench/run makes one)");
    if (!std::filesystem::is_regular_file(path))
        return BenchInput::Missing(name, "King James Bible text not found at " + path +
                                             " (bash bench/run makes one)");
    return BenchInput(name, [path] { return ReadTextFile(path); });
}

std::string cpuModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.starts_with("model name"))
            return line.substr(line.find(':') + 2);
    return "unknown";
}

} // namespace

int Main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!onlyKnownOptions(argc, argv))
        return 1;
    const std::string kjvPath = kjvPathFrom(argc, argv);

    std::vector<std::unique_ptr<BenchInput>> owned;
    owned.push_back(std::make_unique<BenchInput>(zipfInput("zipf_1e5", 100'000)));
    owned.push_back(std::make_unique<BenchInput>(zipfInput("zipf_1e6", 1'000'000)));
    owned.push_back(std::make_unique<BenchInput>(zipfInput("zipf_1e7", 10'000'000)));
    owned.push_back(std::make_unique<BenchInput>(kjvInput(kjvPath)));
    if (!owned.back()->problem().empty())
        std::cerr << "quorvel_bench: skipping the kjv cases: " << owned.back()->problem() << "\n";
    Inputs inputs;
    for (const auto& input : owned)
        inputs.push_back(input.get());

    RegisterTextStageBenchmarks(inputs);
    RegisterSpectrumBenchmarks(inputs);
    RegisterX87LimitBenchmarks();
    RegisterModelBenchmarks(inputs);
    RegisterLagMetricBenchmarks(inputs);
    RegisterAnalysisBenchmarks(inputs);
    RegisterSpreadBenchmarks(inputs);
    RegisterIndicesBenchmarks(inputs);
    RegisterUnicodeWordsBenchmarks(inputs);

    benchmark::AddCustomContext("cpu_model", cpuModel());
    benchmark::AddCustomContext("kjv", kjvPath.empty() ? "(none)" : kjvPath);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    return quorvel::bench::Main(argc, argv);
}
