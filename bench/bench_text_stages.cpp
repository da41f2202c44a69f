// Segmentation (format 0) and counting, alone and together: the stages whose
// cost grows with the text, reported in nanoseconds per token.
#include "analysis/segmentation.h"
#include "analysis/type_counts.h"
#include "bench/bench_registry.h"
#include "bench/stage_clock.h"

namespace quorvel::bench {

namespace {

void setTokenCounters(benchmark::State& state, const StageClock& clock, std::size_t tokens)
{
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["ns/token"] = clock.wallNsPer(static_cast<double>(tokens));
    clock.reportOthers(state);
}

// Skips the benchmark when the token count is not the one the input promises.
bool tokensAsExpected(benchmark::State& state, const BenchInput& input, std::size_t tokens)
{
    const auto expected = input.expectedTokens();
    if (!expected || *expected == tokens)
        return true;
    const std::string why = "segmentation found " + std::to_string(tokens) + " tokens, expected " +
                            std::to_string(*expected);
    state.SkipWithError(why.c_str());
    return false;
}

void segmentation(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    StageClock clock;
    std::size_t tokenCount = 0;
    for (auto _ : state) {
        TokenList tokens; // freed after the measured region
        clock.measure(state, [&] { segment(tokens, input.text(), InputFormat::StandardText); });
        tokenCount = tokens.size();
    }
    if (tokensAsExpected(state, input, tokenCount))
        setTokenCounters(state, clock, tokenCount);
}

void counting(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    TokenList& tokens = input.counted();
    StageClock clock;
    for (auto _ : state) {
        TypeDictionary typeCounters;
        clock.measure(state, [&] { countTypes(tokens, typeCounters); });
    }
    setTokenCounters(state, clock, tokens.size());
}

void segmentationAndCounting(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    StageClock clock;
    std::size_t tokenCount = 0;
    for (auto _ : state) {
        TokenList tokens;
        TypeDictionary typeCounters;
        clock.measure(state, [&] {
            segment(tokens, input.text(), InputFormat::StandardText);
            countTypes(tokens, typeCounters);
        });
        tokenCount = tokens.size();
    }
    if (tokensAsExpected(state, input, tokenCount))
        setTokenCounters(state, clock, tokenCount);
}

} // namespace

void RegisterTextStageBenchmarks(const Inputs& inputs)
{
    const struct
    {
        const char* stage;
        void (*run)(benchmark::State&, BenchInput&);
    } stages[] = {
        {"segmentation", segmentation},
        {"counting", counting},
        {"segmentation+counting", segmentationAndCounting},
    };
    for (const auto& s : stages)
        for (BenchInput* input : inputs)
            benchmark::RegisterBenchmark(
                BenchName(s.stage, *input).c_str(),
                [run = s.run, input](benchmark::State& state) { run(state, *input); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

} // namespace quorvel::bench
