// Segmentation (format 0) and counting, alone and together: the stages whose
// cost grows with the text, reported in nanoseconds per token. Also the type
// lookup inside segmentation, batched as segmentation does it and one token
// at a time, to show what the batching buys, and the check of how well the
// format reads the text, in nanoseconds per character.
#include "analysis/format_fit.h"
#include "analysis/segmentation.h"
#include "analysis/type_counts.h"
#include "analysis/type_table.h"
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
    const std::size_t tokenCount = TimeSegmentation(state, clock, input, InputFormat::StandardText);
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

// Every token's string in text order, as segmentation hands them to the
// type table. The views point into `tokens`' own table.
std::vector<std::u16string_view> tokenStrings(const TokenList& tokens)
{
    std::vector<std::u16string_view> strings(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        strings[i] = tokens.typeString(tokens.typeOf(i));
    return strings;
}

// Segmentation looks its tokens up in batches of this many.
constexpr std::size_t kLookupBatch = 64;

template <bool Batched> void typeLookup(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    const std::vector<std::u16string_view> strings = tokenStrings(input.counted());
    std::vector<uint32_t> ids(strings.size());
    StageClock clock;
    for (auto _ : state) {
        TypeTable table;
        clock.measure(state, [&] {
            if constexpr (Batched) {
                for (std::size_t first = 0; first < strings.size(); first += kLookupBatch) {
                    const std::size_t n = std::min(kLookupBatch, strings.size() - first);
                    table.internAll(std::span(strings).subspan(first, n), ids.data() + first);
                }
            } else {
                for (std::size_t i = 0; i < strings.size(); ++i)
                    ids[i] = table.intern(strings[i]);
            }
        });
        benchmark::DoNotOptimize(ids.data());
    }
    setTokenCounters(state, clock, strings.size());
}

// How well the standard format reads the text: one pass over its characters.
void formatFit(benchmark::State& state, BenchInput& input)
{
    if (!Ready(state, input))
        return;
    const std::u16string& text = input.text();
    StageClock clock;
    FormatFit fit;
    for (auto _ : state) {
        clock.measure(state, [&] { fit = MeasureFormatFit(text, InputFormat::StandardText); });
        benchmark::DoNotOptimize(fit);
    }
    state.counters["ns/char"] = clock.wallNsPer(static_cast<double>(text.size()));
    clock.reportOthers(state);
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
        {"type_lookup_batched", typeLookup<true>},
        {"type_lookup_one_by_one", typeLookup<false>},
        {"format_fit", formatFit},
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
