#include "analysis/analysis.h"
#include "analysis/expectation.h"
#include "analysis/lag_metric.h"
#include "analysis/segmentation.h"
#include "analysis/tests/test_texts.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// A stop is a behaviour, not a speed: the bound leaves room for a loaded
// machine and the sanitizers.
constexpr double kStopBoundSeconds = 3.0;

// How a run ended once the cancel flag was set from another thread.
struct StopOutcome
{
    bool cancelled = false;
    double secondsAfterFlag = 0;
};

// Starts `run` on a thread, sets `flag` after `delay`, and waits for the run
// to end.
StopOutcome setFlagDuring(std::atomic<bool>& flag, std::chrono::milliseconds delay,
                          const std::function<void()>& run)
{
    StopOutcome outcome;
    std::thread worker([&] {
        try {
            run();
        } catch (const Cancelled&) {
            outcome.cancelled = true;
        }
    });
    std::this_thread::sleep_for(delay);
    const auto set = std::chrono::steady_clock::now();
    flag = true;
    worker.join();
    outcome.secondsAfterFlag =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - set).count();
    return outcome;
}

std::vector<TokenRecord> copyOf(std::span<const TokenRecord> records)
{
    return {records.begin(), records.end()};
}

bool sameBytes(std::span<const TokenRecord> x, const std::vector<TokenRecord>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size_bytes()) == 0;
}

bool sameBytes(const MetricRanges& x, const MetricRanges& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// 200,000 tokens: with a lag of N - 1 every token's window covers the whole
// text, minutes of work for the lag metric.
constexpr std::size_t kLongTokens = 200000;
constexpr int32_t kLongLag = 199999;

const std::u16string& longText()
{
    static const std::u16string text = testing::RandomText(11, kLongTokens, 20000);
    return text;
}

TEST(CancelTest, ProcessWithAHugeLagStopsSoonAfterTheFlag)
{
    std::atomic<bool> flag = false;
    Analysis a;
    a.setThreads(2);
    a.setCancelFlag(&flag);
    const StopOutcome outcome = setFlagDuring(
        flag, 500ms, [&] { a.analyse(longText(), InputFormat::StandardText, kLongLag); });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LT(outcome.secondsAfterFlag, kStopBoundSeconds);
}

TEST(CancelTest, CancelledLagChangeLeavesMetricsAndRangesAsTheyWere)
{
    std::atomic<bool> flag = false;
    Analysis a;
    a.setThreads(2);
    a.analyse(longText(), InputFormat::StandardText, 10);
    const std::vector<TokenRecord> records = copyOf(a.tokens().records());
    const MetricRanges ranges = a.ranges();

    a.setCancelFlag(&flag);
    const StopOutcome outcome = setFlagDuring(flag, 300ms, [&] { a.recomputeLag(kLongLag); });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LT(outcome.secondsAfterFlag, kStopBoundSeconds);
    EXPECT_TRUE(sameBytes(a.tokens().records(), records));
    EXPECT_TRUE(sameBytes(a.ranges(), ranges));

    // The analysis stays usable: the next lag change gives what a full run gives.
    flag = false;
    a.recomputeLag(12);
    Analysis full;
    full.analyse(longText(), InputFormat::StandardText, 12);
    EXPECT_TRUE(sameBytes(a.tokens().records(), copyOf(full.tokens().records())));
    EXPECT_TRUE(sameBytes(a.ranges(), full.ranges()));
}

// Ends that differ keep every step beyond the text adding the same amount, so
// a lag of 2^31 - 1 means billions of steps for each of these four tokens.
TEST(CancelTest, LagMetricStopsInsideStepsBeyondTheText)
{
    std::vector<TokenRecord> r(4);
    const double difference[] = {1, 0, 0, 2}, differenceBackwards[] = {0.5, 0, 0, 0.25};
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].difference = difference[i];
        r[i].differenceBackwards = differenceBackwards[i];
        r[i].metric = 10.0 + static_cast<double>(i); // from an earlier run
    }
    const std::vector<TokenRecord> before = r;
    MetricRanges ranges;
    ranges.maxForwards = 13;
    const MetricRanges rangesBefore = ranges;
    std::atomic<bool> flag = false;
    MetricsBackup backup;
    const StopOutcome outcome = setFlagDuring(flag, 200ms, [&] {
        ComputeLagMetric(r, std::numeric_limits<int32_t>::max(), ranges, 2, CancelFlag(&flag),
                         &backup);
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LT(outcome.secondsAfterFlag, kStopBoundSeconds);
    EXPECT_TRUE(sameBytes(r, before));
    EXPECT_TRUE(sameBytes(ranges, rangesBefore));
}

// Classes of frequency 1 .. 1500 with one type each: about 1.1 million tokens,
// and with only zero terms dropped about 1.7e9 model steps.
TEST(CancelTest, ModelStopsSoonAfterTheFlag)
{
    std::vector<SpectrumClass> spectrum;
    uint32_t N = 0;
    for (uint32_t f = 1; f <= 1500; ++f) {
        spectrum.push_back({.frequency = f, .types = 1});
        N += f;
    }
    std::vector<TokenRecord> records(N);
    std::atomic<bool> flag = false;
    const StopOutcome outcome = setFlagDuring(flag, 100ms, [&] {
        ComputeExpectation(spectrum, static_cast<uint32_t>(spectrum.size()), N, records, 2,
                           TermSkipping::ZeroTermsOnly, CancelFlag(&flag));
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LT(outcome.secondsAfterFlag, kStopBoundSeconds);
}

// A flag already set stops each stage before it completes; the analysis then
// runs again as a fresh one would.
TEST(CancelTest, FlagAlreadySetStopsEveryStage)
{
    const std::u16string text = testing::RandomText(8, 20000, 3000);
    std::atomic<bool> flag = false;
    Analysis a;
    a.setCancelFlag(&flag);

    for (const InputFormat format :
         {InputFormat::StandardText, InputFormat::ArabicText, InputFormat::Lines,
          InputFormat::SpaceDelimited, InputFormat::TabDelimited, InputFormat::UnicodeWords}) {
        TokenList whole;
        segment(whole, text, format);
        flag = true;
        EXPECT_THROW(a.segment(text, format), Cancelled) << static_cast<int>(format);
        EXPECT_LT(a.tokens().size(), whole.size()) << static_cast<int>(format);
        flag = false;
    }

    // So does a long text without a single word.
    std::u16string numbers;
    for (int i = 0; i < 50000; ++i)
        numbers += u"12 ";
    flag = true;
    EXPECT_THROW(a.segment(numbers, InputFormat::UnicodeWords), Cancelled);
    flag = false;

    a.segment(text, InputFormat::StandardText);
    flag = true;
    EXPECT_THROW(a.countTypes(), Cancelled);
    EXPECT_EQ(a.tokens().record(a.tokens().size() - 1).typesSoFar, 0u);

    flag = false;
    a.segment(text, InputFormat::StandardText);
    a.countTypes();
    flag = true;
    EXPECT_THROW(a.computeModel(), Cancelled);
    for (const TokenRecord& r : a.tokens().records())
        ASSERT_EQ(r.difference, 0.0);

    flag = false;
    a.analyse(text, InputFormat::StandardText, 10);
    Analysis fresh;
    fresh.analyse(text, InputFormat::StandardText, 10);
    EXPECT_TRUE(sameBytes(a.tokens().records(), copyOf(fresh.tokens().records())));
    EXPECT_TRUE(sameBytes(a.ranges(), fresh.ranges()));

    flag = true;
    EXPECT_THROW(a.recomputeLag(3), Cancelled);
    EXPECT_TRUE(sameBytes(a.tokens().records(), copyOf(fresh.tokens().records())));
    EXPECT_TRUE(sameBytes(a.ranges(), fresh.ranges()));
}

} // namespace
} // namespace quorvel
