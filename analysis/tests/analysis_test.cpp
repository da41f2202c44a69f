/*
 * Tests the Analysis pipeline: full analyse() runs, lags refused after the model is built,
 * recomputeLag() on a finished run, and the staged calls segment(), countTypes() and
 * computeModel(). Records and ranges are compared byte for byte, so any change of rounding shows
 * up. Refused lags are checked both for their exact message and for the state they leave behind.
 */
#include "analysis/analysis.h"
#include "analysis/segmentation.h"
#include "analysis/tests/test_texts.h"

#include <bit>
#include <climits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace quorvel {
namespace {

// memcmp compares whole records bit for bit, so even a zero's sign or a last-bit difference in a
// double counts as a mismatch.
bool sameRecords(const TokenList& x, const TokenList& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x.string(i) != y.string(i) ||
            std::memcmp(&x.record(i), &y.record(i), sizeof(TokenRecord)) != 0)
            return false;
    return true;
}

// The state a refused lag leaves: the model's differences, no metric, the
// ranges reset.
void expectModelOnly(const Analysis& a)
{
    // Building the spectrum clears the counters, so an empty dictionary shows that the model stage
    // ran.
    EXPECT_TRUE(a.typeCounters().empty());
    EXPECT_NE(a.tokens().record(1).difference, 0.0);
    for (const TokenRecord& r : a.tokens().records()) {
        EXPECT_EQ(r.metric, 0.0);
        EXPECT_EQ(r.metricBackwards, 0.0);
    }
    // Maxima at 0 and minima at kResetMinimum are the reset values: reset ran, but no update
    // followed.
    EXPECT_EQ(a.ranges().maxForwards, 0.0);
    EXPECT_EQ(a.ranges().minForwards, MetricRanges::kResetMinimum);
    EXPECT_EQ(a.ranges().maxCombined, 0.0);
    EXPECT_EQ(a.ranges().minCombined, MetricRanges::kResetMinimum);
}

bool sameRanges(const MetricRanges& x, const MetricRanges& y)
{
    return std::memcmp(&x, &y, sizeof(MetricRanges)) == 0;
}

// The arguments are the seed, the token count and the vocabulary size, as the staged test below
// reads them.
const std::u16string kText = testing::RandomText(42, 3000, 500);

TEST(AnalysisTest, RangesZeroBeforeTheFirstRun)
{
    // Before any run the ranges keep their member defaults. A minForwards of 0 rather than 1e13
    // tells this apart from a reset.
    const Analysis a;
    EXPECT_TRUE(sameRanges(a.ranges(), MetricRanges{}));
    EXPECT_EQ(a.ranges().minForwards, 0.0);
}

TEST(AnalysisTest, RepeatedRunsGiveIdenticalResults)
{
    Analysis first, again;
    first.analyse(kText, InputFormat::StandardText, 10);
    again.analyse(u"something else entirely", InputFormat::SpaceDelimited, 2);
    again.analyse(kText, InputFormat::StandardText, 10);
    EXPECT_TRUE(sameRecords(first.tokens(), again.tokens()));
    EXPECT_TRUE(sameRanges(first.ranges(), again.ranges()));
    EXPECT_TRUE(again.typeCounters().empty());
}

TEST(AnalysisTest, RefusedLagLeavesTheModelOnlyStateForALaterLagToComplete)
{
    Analysis a;
    a.analyse(kText, InputFormat::StandardText, 10);
    // Lag 0 is refused only after segmentation and the model, so the four tokens and their type
    // counts are already in place.
    EXPECT_THROW(a.analyse(u"one two one three", InputFormat::StandardText, 0), LagSizeError);
    ASSERT_EQ(a.tokens().size(), 4u);
    EXPECT_EQ(a.tokens().record(1).typesSoFar, 2u);
    expectModelOnly(a);

    // A valid lag afterwards completes the analysis as a full run would.
    a.recomputeLag(2);
    Analysis full;
    full.analyse(u"one two one three", InputFormat::StandardText, 2);
    EXPECT_TRUE(sameRecords(a.tokens(), full.tokens()));
    EXPECT_TRUE(sameRanges(a.ranges(), full.ranges()));
}

// Lags outside 1 .. N-1 for the five-token text below.
struct RefusedLag
{
    int32_t lag;
    const char* message;
};

constexpr const char16_t* kFiveTokens = u"a b c a b";
constexpr const char* kNotAboveZero = "Lag size should be larger than zero.";
constexpr const char* kNotBelowFive = "Lag size should be smaller than the number of tokens (5).";

const RefusedLag kRefusedLags[] = {
    {0, kNotAboveZero}, {-1, kNotAboveZero},        {INT32_MIN, kNotAboveZero},
    {5, kNotBelowFive}, {100000000, kNotBelowFive}, {INT32_MAX, kNotBelowFive},
};

// Returns the LagSizeError message. When nothing is thrown it returns a string that matches no
// expected message; any other exception propagates.
std::string lagSizeMessage(const std::function<void()>& run)
{
    try {
        run();
    } catch (const LagSizeError& e) {
        return e.what();
    }
    return "no LagSizeError";
}

TEST(AnalysisTest, ProcessRefusesLagOutsideTheTextAfterTheModel)
{
    for (const RefusedLag& c : kRefusedLags) {
        SCOPED_TRACE(c.lag);
        // Each refused lag starts from a finished lag-10 run. This shows the refusal still
        // replaces the earlier tokens and model.
        Analysis a;
        a.analyse(kText, InputFormat::StandardText, 10);
        EXPECT_EQ(
            lagSizeMessage([&] { a.analyse(kFiveTokens, InputFormat::SpaceDelimited, c.lag); }),
            c.message);
        // The model stays, without a metric.
        ASSERT_EQ(a.tokens().size(), 5u);
        expectModelOnly(a);
    }
}

TEST(AnalysisTest, LagChangeRefusesLagOutsideTheTextTouchingNothing)
{
    Analysis a;
    a.analyse(kFiveTokens, InputFormat::SpaceDelimited, 2);
    // The snapshot is taken once and compared after every refusal, so a change by any one of them
    // is caught.
    const Analysis before = a;
    for (const RefusedLag& c : kRefusedLags) {
        SCOPED_TRACE(c.lag);
        EXPECT_EQ(lagSizeMessage([&] { a.recomputeLag(c.lag); }), c.message);
        EXPECT_TRUE(sameRecords(a.tokens(), before.tokens()));
        EXPECT_TRUE(sameRanges(a.ranges(), before.ranges()));
    }
}

TEST(AnalysisTest, LagsFromOneToBelowTheTokenCountAreTaken)
{
    // 1 and 4 are the two ends of the accepted range 1..N-1 for five tokens.
    for (const int32_t lag : {1, 4}) {
        Analysis a;
        EXPECT_NO_THROW(a.analyse(kFiveTokens, InputFormat::SpaceDelimited, lag));
        EXPECT_NO_THROW(a.recomputeLag(lag));
    }
}

TEST(AnalysisTest, OneTokenTakesNoLagAndNoTokensTakeAny)
{
    Analysis one;
    // With one token no lag fits. Lag 0 reports the lower bound, so that check comes first.
    EXPECT_EQ(lagSizeMessage([&] { one.analyse(u"word", InputFormat::StandardText, 1); }),
              "Lag size should be smaller than the number of tokens (1).");
    EXPECT_EQ(lagSizeMessage([&] { one.analyse(u"word", InputFormat::StandardText, 0); }),
              kNotAboveZero);

    // An empty text accepts any lag, negative or huge, and its ranges still end at the reset
    // values.
    for (const int32_t lag : {-5, 0, 1, INT32_MAX}) {
        Analysis none;
        EXPECT_NO_THROW(none.analyse(u"", InputFormat::StandardText, lag));
        EXPECT_NO_THROW(none.recomputeLag(lag));
        EXPECT_EQ(none.ranges().minForwards, MetricRanges::kResetMinimum);
    }
}

TEST(AnalysisTest, LagChangeRewritesOnlyMetricsAndRanges)
{
    Analysis a;
    a.analyse(kText, InputFormat::StandardText, 10);
    const std::vector<TokenRecord> before(a.tokens().records().begin(), a.tokens().records().end());
    a.recomputeLag(3);
    EXPECT_TRUE(a.typeCounters().empty());
    bool anyMetricChanged = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const TokenRecord& r = a.tokens().record(i);
        ASSERT_EQ(r.position, before[i].position);
        ASSERT_EQ(r.length, before[i].length);
        ASSERT_EQ(r.typesSoFar, before[i].typesSoFar);
        ASSERT_EQ(r.typesFromEnd, before[i].typesFromEnd);
        ASSERT_EQ(std::bit_cast<uint64_t>(r.difference),
                  std::bit_cast<uint64_t>(before[i].difference));
        ASSERT_EQ(std::bit_cast<uint64_t>(r.differenceBackwards),
                  std::bit_cast<uint64_t>(before[i].differenceBackwards));
        // Lags 10 and 3 must give at least one different metric, or the test would pass without
        // any recomputation.
        anyMetricChanged |= r.metric != before[i].metric;
    }
    EXPECT_TRUE(anyMetricChanged);
    Analysis full;
    full.analyse(kText, InputFormat::StandardText, 3);
    EXPECT_TRUE(sameRecords(a.tokens(), full.tokens()));
    EXPECT_TRUE(sameRanges(a.ranges(), full.ranges()));
}

TEST(AnalysisTest, EmptyTextGivesNoTokens)
{
    for (const InputFormat format : {InputFormat::StandardText, InputFormat::Lines}) {
        Analysis a;
        a.analyse(u"", format, 10);
        EXPECT_TRUE(a.tokens().empty());
        EXPECT_TRUE(a.typeCounters().empty());
        EXPECT_EQ(a.ranges().maxForwards, 0.0);
        EXPECT_EQ(a.ranges().minBackwards, MetricRanges::kResetMinimum);
    }
}

TEST(AnalysisTest, CountsHoldTheirInvariantsOnGeneratedTexts)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (const InputFormat format :
             {InputFormat::StandardText, InputFormat::SpaceDelimited, InputFormat::Lines}) {
            Analysis a;
            a.analyse(testing::RandomText(seed, 200 * seed, 20 * seed), format, 5);
            const std::size_t N = a.tokens().size();
            ASSERT_GT(N, 0u);
            const auto V = static_cast<uint32_t>(a.tokens().typeCount());
            // The first token is always a new type, and so is the last one counted backwards.
            // Hence the counts are 1 there and V at the opposite ends.
            EXPECT_EQ(a.tokens().record(0).typesSoFar, 1u);
            EXPECT_EQ(a.tokens().record(N - 1).typesFromEnd, 1u);
            EXPECT_EQ(a.tokens().record(N - 1).typesSoFar, V);
            EXPECT_EQ(a.tokens().record(0).typesFromEnd, V);
            // Each step adds at most one type forwards and drops at most one backwards. A count
            // that went the wrong way would wrap the unsigned difference and fail too.
            for (std::size_t i = 1; i < N; ++i) {
                const uint32_t up =
                    a.tokens().record(i).typesSoFar - a.tokens().record(i - 1).typesSoFar;
                const uint32_t down =
                    a.tokens().record(i - 1).typesFromEnd - a.tokens().record(i).typesFromEnd;
                ASSERT_LE(up, 1u) << i;
                ASSERT_LE(down, 1u) << i;
            }
            // A sample of all N tokens holds every type, so E(N) equals V and the end differences
            // are exactly 0.
            EXPECT_EQ(a.tokens().record(N - 1).difference, 0.0);
            EXPECT_EQ(a.tokens().record(0).differenceBackwards, 0.0);
            for (const TokenRecord& r : a.tokens().records()) {
                const double value = r.metric;
                ASSERT_LE(value, a.ranges().maxForwards);
                ASSERT_GE(value, a.ranges().minForwards);
            }
        }
    }
}

TEST(AnalysisTest, ThreadsChangeNoResult)
{
    const std::u16string text = testing::RandomText(5, 40000, 4000);
    Analysis one, two;
    one.setThreads(1);
    two.setThreads(2);
    one.analyse(text, InputFormat::StandardText, 10);
    two.analyse(text, InputFormat::StandardText, 10);
    EXPECT_TRUE(sameRecords(one.tokens(), two.tokens()));
    EXPECT_TRUE(sameRanges(one.ranges(), two.ranges()));
}

TEST(AnalysisTest, KeptExpectationsAreTheValuesBehindTheDifferences)
{
    // Each difference is the observed count less the kept E, in the model's
    // arithmetic, to the bit; with one thread and two, on texts long enough
    // to be split.
    for (const unsigned threads : {1u, 2u}) {
        for (const auto& [seed, tokens, vocabulary] :
             {std::tuple{1u, 1u, 5u}, std::tuple{2u, 2000u, 300u}, std::tuple{3u, 60000u, 9000u}}) {
            Analysis analysis;
            analysis.setThreads(threads);
            analysis.segment(testing::RandomText(seed, tokens, vocabulary),
                             InputFormat::StandardText);
            // Running the stages one by one exposes expected() and spectrum() before any lag is
            // applied.
            analysis.countTypes();
            analysis.computeModel();
            const std::size_t n = analysis.tokens().size();
            ASSERT_EQ(n, tokens);
            ASSERT_EQ(analysis.expected().size(), n);
            EXPECT_EQ(analysis.spectrum().tokenTotal, n);
            EXPECT_EQ(analysis.expected().back(), analysis.spectrum().typeTotal)
                << "the whole text holds every type";
            for (std::size_t i = 0; i < n; ++i) {
                const TokenRecord& r = analysis.tokens().record(i);
                // The forward difference at i uses E(i+1), stored at index i. The value is
                // subtracted in long double and rounded once.
                ASSERT_EQ(std::bit_cast<uint64_t>(r.difference),
                          std::bit_cast<uint64_t>(static_cast<double>(
                              static_cast<long double>(r.typesSoFar) - analysis.expected()[i])))
                    << i;
                // Backwards, token i covers N - i tokens, so it reads index n - 1 - i. With n = 5,
                // token 1 reads index 3, which is E(4).
                ASSERT_EQ(
                    std::bit_cast<uint64_t>(r.differenceBackwards),
                    std::bit_cast<uint64_t>(static_cast<double>(
                        static_cast<long double>(r.typesFromEnd) - analysis.expected()[n - 1 - i])))
                    << i;
            }
        }
    }
}

} // namespace
} // namespace quorvel
