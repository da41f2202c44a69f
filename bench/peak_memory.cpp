// Peak memory of the whole analysis per token, beyond the text itself.
//
//   peak_memory [TOKENS]    (10,000,000 when not given)
//
// Makes the Zipf text of TOKENS tokens, gives freed memory back to the system
// and resets the recorded peak resident set, takes the resident set as the
// baseline, runs Analysis::analyse (format 0, lag 10, all cores), and reports
// the new peak above the baseline per token.
#include "analysis/analysis.h"
#include "analysis/segmentation.h"
#include "bench/process_memory.h"
#include "bench/zipf_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <thread>

namespace quorvel::bench {

namespace {

constexpr double kTargetBytesPerToken = 120;

double mib(uint64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

uint64_t tokensFrom(int argc, char** argv)
{
    return argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
}

} // namespace

int Main(int argc, char** argv)
{
    const uint64_t N = tokensFrom(argc, argv);
    if (N == 0) {
        std::fprintf(stderr, "peak_memory: TOKENS must be a positive number\n");
        return 2;
    }
    const std::u16string text = MakeZipfText({.tokens = N});
    malloc_trim(0); // the generator's freed tables must not be counted as room for the analysis
    const bool reset = ResetPeakResident();
    const auto baseline = StatusBytes(reset ? "VmHWM" : "VmRSS");

    Analysis analysis;
    analysis.setThreads(std::max(1u, std::thread::hardware_concurrency()));
    analysis.analyse(text, InputFormat::StandardText, 10);

    const auto peak = StatusBytes("VmHWM");
    const auto after = StatusBytes("VmRSS");
    if (!baseline || !peak || !after) {
        std::fprintf(stderr, "peak_memory: /proc/self/status has no VmHWM or VmRSS\n");
        return 2;
    }
    if (analysis.tokens().size() != N) {
        std::fprintf(stderr, "peak_memory: the analysis found %zu tokens, the text has %llu\n",
                     analysis.tokens().size(), static_cast<unsigned long long>(N));
        return 2;
    }
    if (!reset)
        std::printf("warning: could not reset VmHWM; the peak may include the text generation\n");
    const uint64_t textBytes = text.size() * sizeof(char16_t);
    const double perToken = static_cast<double>(*peak - *baseline) / static_cast<double>(N);
    std::printf("tokens                        %llu\n", static_cast<unsigned long long>(N));
    std::printf("text                          %.1f MiB (%.1f bytes/token)\n", mib(textBytes),
                static_cast<double>(textBytes) / static_cast<double>(N));
    std::printf("resident before the analysis  %.1f MiB\n", mib(*baseline));
    std::printf("peak during the analysis      %.1f MiB\n", mib(*peak));
    std::printf("resident after the analysis   %.1f MiB (%.1f bytes/token kept)\n", mib(*after),
                static_cast<double>(*after - *baseline) / static_cast<double>(N));
    std::printf("peak beyond the text          %.1f bytes/token (target < %.0f): %s\n", perToken,
                kTargetBytesPerToken, perToken < kTargetBytesPerToken ? "within" : "OVER");
    return 0;
}

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    return quorvel::bench::Main(argc, argv);
}
