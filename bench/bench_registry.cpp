/*
 * Shared helpers for the stage benchmarks: the readiness check that skips unusable inputs, a
 * segmentation timing loop, the one-iteration rule for large inputs and the benchmark names.
 */
#include "bench/bench_registry.h"

#include <exception>

namespace quorvel::bench {

bool Ready(benchmark::State& state, BenchInput& input)
{
    if (!input.problem().empty()) {
        state.SkipWithError(input.problem().c_str());
        return false;
    }
    // A loader that throws skips the benchmark with the input's name and the message, instead of
    // ending the whole run.
    try {
        input.text();
        return true;
    } catch (const std::exception& e) {
        const std::string why = input.name() + ": " + e.what();
        state.SkipWithError(why.c_str());
        return false;
    }
}

std::size_t TimeSegmentation(benchmark::State& state, StageClock& clock, BenchInput& input,
                             InputFormat format)
{
    std::size_t tokenCount = 0;
    for (auto _ : state) {
        TokenList tokens;
        clock.measure(state, [&] { segment(tokens, input.text(), format); });
        tokenCount = tokens.size();
    }
    return tokenCount;
}

bool RunOnce(const BenchInput& input)
{
    // Inputs with no expected count, such as the Bible, give 0 here and run normally.
    return input.expectedTokens().value_or(0) >= 5'000'000;
}

std::string BenchName(const std::string& stage, const BenchInput& input, unsigned threads)
{
    std::string name = stage + "/" + input.name();
    if (threads > 0)
        name += "/threads_" + std::to_string(threads);
    return name;
}

} // namespace quorvel::bench
