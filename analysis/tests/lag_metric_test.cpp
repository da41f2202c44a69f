#include "analysis/analysis.h"
#include "analysis/lag_kernels.h"
#include "analysis/lag_metric.h"
#include "analysis/parse_integer.h"
#include "analysis/segmentation.h"
#include "analysis/tests/test_texts.h"
#include "analysis/window_step.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace quorvel {
namespace {

uint64_t bits(double x)
{
    return std::bit_cast<uint64_t>(x);
}

// The metric the plain way: every offset, clamped, one token after another.
void ReferenceLagMetric(std::vector<TokenRecord>& r, int64_t n)
{
    const int64_t last = static_cast<int64_t>(r.size()) - 1;
    for (int64_t i = 0; i <= last; ++i) {
        double M = 0, MR = 0;
        for (int64_t j = 1; j <= n; ++j) {
            const int64_t L = std::max<int64_t>(i - j, 0);
            const int64_t R = std::min<int64_t>(i + j, last);
            M = WindowStep(M, r[L].difference, r[R].difference, r[i].difference);
            MR = WindowStep(MR, r[R].differenceBackwards, r[L].differenceBackwards,
                            r[i].differenceBackwards);
        }
        r[i].metric = M;
        r[i].metricBackwards = MR;
    }
}

std::vector<TokenRecord> recordsWith(std::vector<double> difference,
                                     std::vector<double> differenceBackwards)
{
    std::vector<TokenRecord> r(difference.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].difference = difference[i];
        r[i].differenceBackwards = differenceBackwards[i];
    }
    return r;
}

struct StepCase
{
    const char* name;
    double a, b, m;
    double added;
};

TEST(WindowStepTest, EndsPushedOutToTheCentre)
{
    const StepCase cases[] = {
        {"RisingCentreBetween", 1, 3, 2, 2},  {"RisingCentreAbove", 1, 3, 5, 4},
        {"RisingCentreBelow", 1, 3, -1, 4},   {"FallingCentreBetween", 3, 1, 2, -2},
        {"FallingCentreAbove", 3, 1, 5, -4},  {"FallingCentreBelow", 3, 1, -1, -4},
        {"EqualEndsCentreAbove", 2, 2, 9, 0}, {"EqualEndsCentreBelow", 2, 2, -9, 0},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(WindowStep(10, c.a, c.b, c.m), 10 + c.added) << c.name;
}

TEST(WindowStepTest, EqualEndsKeepTheSignOfZero)
{
    EXPECT_EQ(bits(WindowStep(-0.0, 1, 1, 5)), bits(-0.0));
    EXPECT_EQ(bits(WindowStep(0.0, -0.0, 0.0, 5)), bits(0.0));
    // Rising from -0 to +0 is no rise: the ends compare equal.
    EXPECT_EQ(bits(WindowStep(-0.0, -0.0, 0.0, -7)), bits(-0.0));
}

TEST(WindowStepTest, BothDirectionsAtOnceMatchTwoSingleSteps)
{
    // Values with ties, signed zeros and neighbours of equal value.
    const double values[] = {-2, -0.5, -0.0, 0.0, 0x1p-60, 1.0 / 3, 0.5, 2};
    for (double l1 : values)
        for (double l2 : values)
            for (double r1 : values)
                for (double r2 : values)
                    for (double m : {-0.0, 0.5, 1.0 / 3}) {
                        TokenRecord L, R;
                        L.difference = l1;
                        L.differenceBackwards = l2;
                        R.difference = r1;
                        R.differenceBackwards = r2;
                        const double mRev = -m;
                        for (double start : {-0.0, 0.0, 1.0}) {
                            double M = start, MR = -start;
                            WindowStepBoth(M, MR, L, R, _mm_set_pd(mRev, m));
                            ASSERT_EQ(bits(M), bits(WindowStep(start, l1, r1, m)));
                            ASSERT_EQ(bits(MR), bits(WindowStep(-start, r2, l2, mRev)));
                        }
                    }
}

TEST(WindowStepTest, SumHeldInExtendedPrecision)
{
    // In double arithmetic 1 + 2^-53 would round back to 1 before the
    // subtraction; held in extended precision the step ends one ulp above 1.
    EXPECT_EQ(WindowStep(1.0, -0x1p-54, 0x1p-53, 0.0), 1.0 + 0x1p-52);
}

// The records and ranges of an analysis, copied for the lag metric to run on
// directly.
struct MetricRun
{
    std::vector<TokenRecord> records;
    MetricRanges ranges;
};

MetricRun copyOf(const Analysis& a)
{
    return {{a.tokens().records().begin(), a.tokens().records().end()}, a.ranges()};
}

// The four-token text a b a c, whose differences are 0, 1/6, -1/2, 0 forwards
// and 0, 1/2, 1/6, 0 backwards, with the lag metric run on them directly, so
// that lags the analysis refuses (4 and more) show the arithmetic too.
MetricRun workedExample(int32_t lag)
{
    Analysis a;
    a.analyse(u"a b a c", InputFormat::SpaceDelimited, 1);
    MetricRun run = copyOf(a);
    ComputeLagMetric(run.records, lag, run.ranges);
    return run;
}

struct LagCase
{
    int32_t lag;
    double metric[4], metricBackwards[4];
    double forward[2], backward[2], combined[2]; // maximum, minimum
};

TEST(ComputeLagMetricTest, WorkedExample)
{
    const double t = 1.0 / 3, s = 1.0 / 6;
    const LagCase cases[] = {
        {1,
         {s, -2 * t, -2 * t, 0.5},
         {-0.5, -0.5, 0.5, s},
         {0.5, -2 * t},
         {0.5, -0.5},
         {2 * t, -7 * s}},
        {2,
         {-t, -2 * t, -2 * t, t},
         {-2 * t, -0.5, 0.5, 2 * t},
         {t, -2 * t},
         {2 * t, -2 * t},
         {1, -7 * s}},
        {50,
         {-t, -2 * t, -2 * t, t},
         {-2 * t, -0.5, 0.5, 2 * t},
         {t, -2 * t},
         {2 * t, -2 * t},
         {1, -7 * s}},
        {2147483647,
         {-t, -2 * t, -2 * t, t},
         {-2 * t, -0.5, 0.5, 2 * t},
         {t, -2 * t},
         {2 * t, -2 * t},
         {1, -7 * s}},
    };
    for (const LagCase& c : cases) {
        const MetricRun a = workedExample(c.lag);
        SCOPED_TRACE(c.lag);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(a.records[i].metric, c.metric[i], 1e-15) << i;
            EXPECT_NEAR(a.records[i].metricBackwards, c.metricBackwards[i], 1e-15) << i;
        }
        EXPECT_NEAR(a.ranges.maxForwards, c.forward[0], 1e-15);
        EXPECT_NEAR(a.ranges.minForwards, c.forward[1], 1e-15);
        EXPECT_NEAR(a.ranges.maxBackwards, c.backward[0], 1e-15);
        EXPECT_NEAR(a.ranges.minBackwards, c.backward[1], 1e-15);
        EXPECT_NEAR(a.ranges.maxCombined, c.combined[0], 1e-15);
        EXPECT_NEAR(a.ranges.minCombined, c.combined[1], 1e-15);
    }
}

TEST(ComputeLagMetricTest, SingleTokenGivesZeroRanges)
{
    Analysis analysis;
    // No lag fits a single token; the metric itself still runs on it.
    EXPECT_THROW(analysis.analyse(u"word", InputFormat::StandardText, 10), LagSizeError);
    MetricRun a = copyOf(analysis); // its ranges reset: minima 1e13
    ComputeLagMetric(a.records, 10, a.ranges);
    EXPECT_EQ(a.records[0].metric, 0.0);
    EXPECT_EQ(a.records[0].metricBackwards, 0.0);
    EXPECT_EQ(a.ranges.maxForwards, 0.0);
    EXPECT_EQ(a.ranges.minForwards, 0.0);
    EXPECT_EQ(a.ranges.maxCombined, 0.0);
    EXPECT_EQ(a.ranges.minCombined, 0.0);
}

TEST(ComputeLagMetricTest, LagOfZeroOrLessGivesZeroMetrics)
{
    for (int32_t n : {0, -3, std::numeric_limits<int32_t>::min()}) {
        std::vector<TokenRecord> r = recordsWith({1, 2, 0}, {0, 5, 1});
        r[1].metric = 7; // from an earlier run
        MetricRanges ranges;
        ComputeLagMetric(r, n, ranges);
        for (const TokenRecord& t : r) {
            EXPECT_EQ(t.metric, 0.0) << n;
            EXPECT_EQ(t.metricBackwards, 0.0) << n;
        }
        EXPECT_EQ(ranges.maxForwards, 0.0);
        EXPECT_EQ(ranges.minForwards, 0.0);
        EXPECT_EQ(ranges.minBackwards, 0.0);
        EXPECT_EQ(ranges.minCombined, 0.0);
    }
}

TEST(ComputeLagMetricTest, RangesKeepZeroMaximumAndPositiveMinimum)
{
    // Forward values all negative, backward values all positive.
    std::vector<TokenRecord> r = recordsWith({3, 2, 1, 0}, {0, 1, 2, 3});
    MetricRanges ranges;
    ComputeLagMetric(r, 1, ranges);
    for (const TokenRecord& t : r) {
        ASSERT_LT(t.metric, 0);
        ASSERT_LT(t.metricBackwards, 0); // backwards the later token is behind: falling too
    }
    EXPECT_EQ(ranges.maxForwards, 0.0);
    EXPECT_EQ(ranges.minForwards, -2.0);
    EXPECT_EQ(ranges.maxBackwards, 0.0);

    std::vector<TokenRecord> rising = recordsWith({0, 1, 2, 3}, {3, 2, 1, 0});
    ComputeLagMetric(rising, 1, ranges);
    EXPECT_EQ(ranges.minForwards, 1.0); // the smallest positive value
    EXPECT_EQ(ranges.minBackwards, 1.0);
    EXPECT_EQ(ranges.maxForwards, 2.0);
}

TEST(ComputeLagMetricTest, NoTokensKeepsResetRanges)
{
    std::vector<TokenRecord> none;
    MetricRanges ranges;
    ComputeLagMetric(none, 10, ranges);
    EXPECT_EQ(ranges.maxForwards, 0.0);
    EXPECT_EQ(bits(ranges.minForwards), 0x42A2309CE5400000u);
    EXPECT_EQ(bits(ranges.minCombined), 0x42A2309CE5400000u);
}

std::vector<std::pair<const char*, InsideKernel>> kernelsOfThisMachine()
{
    std::vector<std::pair<const char*, InsideKernel>> kernels{{"SSE2", InsideTokensSse2}};
    if (__builtin_cpu_supports("avx2"))
        kernels.emplace_back("AVX2", InsideTokensAvx2);
    return kernels;
}

TEST(ComputeLagMetricTest, MatchesPlainLoopsBitForBit)
{
    // Lags below, at and beyond the text's length, where both ends are held
    // at the first and the last token for many steps.
    struct Case
    {
        std::size_t tokens;
        int32_t n;
    };
    const Case cases[] = {{2, 1}, {3, 5}, {50, 10}, {50, 49}, {50, 200}, {400, 7}, {400, 1000}};
    for (const auto& [kernelName, kernel] : kernelsOfThisMachine()) {
        for (const Case& c : cases) {
            Analysis a;
            a.analyse(
                testing::RandomText(static_cast<uint32_t>(c.tokens), c.tokens, c.tokens / 2 + 1),
                InputFormat::StandardText, 1);
            std::vector<TokenRecord> records = copyOf(a).records;
            std::vector<TokenRecord> reference = records;
            ReferenceLagMetric(reference, c.n);
            MetricRanges ranges;
            ComputeLagMetric(records, c.n, ranges, 1, kernel);
            for (std::size_t i = 0; i < c.tokens; ++i) {
                ASSERT_EQ(bits(records[i].metric), bits(reference[i].metric))
                    << kernelName << ", " << c.tokens << " tokens, lag " << c.n << ", token " << i;
                ASSERT_EQ(bits(records[i].metricBackwards), bits(reference[i].metricBackwards))
                    << kernelName << ", " << c.tokens << " tokens, lag " << c.n << ", token " << i;
            }
        }
    }
}

TEST(ComputeLagMetricTest, FixedEndsThatNeverSettleAreStepped)
{
    // The ends differ, so every step beyond the text adds the same amount.
    std::vector<TokenRecord> r = recordsWith({1, 0, 0, 2}, {0.5, 0, 0, 0.25});
    std::vector<TokenRecord> reference = r;
    ReferenceLagMetric(reference, 300);
    MetricRanges ranges;
    ComputeLagMetric(r, 300, ranges);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(bits(r[i].metric), bits(reference[i].metric)) << i;
        EXPECT_EQ(bits(r[i].metricBackwards), bits(reference[i].metricBackwards)) << i;
    }
    EXPECT_GT(r[1].metric, 500.0);
}

void expectSameRanges(const MetricRanges& actual, const MetricRanges& expected)
{
    EXPECT_EQ(bits(actual.maxForwards), bits(expected.maxForwards));
    EXPECT_EQ(bits(actual.minForwards), bits(expected.minForwards));
    EXPECT_EQ(bits(actual.maxBackwards), bits(expected.maxBackwards));
    EXPECT_EQ(bits(actual.minBackwards), bits(expected.minBackwards));
    EXPECT_EQ(bits(actual.maxCombined), bits(expected.maxCombined));
    EXPECT_EQ(bits(actual.minCombined), bits(expected.minCombined));
}

TEST(ComputeLagMetricTest, ThreadCountChangesNoBit)
{
    // Enough window steps that every thread count below gets parts of its
    // own, and a lag wide enough that windows reach across the parts'
    // boundaries while the first and the last part hold the clamped ends.
    constexpr std::size_t kTokens = 30000;
    constexpr int32_t kLag = 200;
    const unsigned threadCounts[] = {2, 3, 5};
    ASSERT_GE(kTokens * kLag, 5 * kMinLagStepsPerThread) << "too few steps to split five ways";

    Analysis a;
    a.analyse(testing::RandomText(3, kTokens, 3000), InputFormat::StandardText, 1);
    ASSERT_EQ(a.tokens().size(), kTokens);
    std::vector<TokenRecord> records = copyOf(a).records;
    MetricRanges one;
    ComputeLagMetric(records, kLag, one, 1);
    const std::vector<TokenRecord> expected = records;
    for (unsigned threads : threadCounts) {
        SCOPED_TRACE(threads);
        // A token that no thread computes keeps a value no run gives.
        for (TokenRecord& r : records)
            r.metric = r.metricBackwards = std::numeric_limits<double>::quiet_NaN();
        MetricRanges many;
        ComputeLagMetric(records, kLag, many, threads);
        for (std::size_t i = 0; i < kTokens; ++i) {
            ASSERT_EQ(bits(records[i].metric), bits(expected[i].metric)) << i;
            ASSERT_EQ(bits(records[i].metricBackwards), bits(expected[i].metricBackwards)) << i;
        }
        expectSameRanges(many, one);
    }
}

TEST(MetricRangesTest, CombinedSumComparedInExtendedPrecision)
{
    // 1 + (2^-53 + 2^-80) rounds to 1 + 2^-53 in extended precision, exactly
    // halfway between two doubles, and then to the even one, 1. Added in
    // double it rounds once, to 1 + 2^-52. Likewise for the minimum below 0.
    const double above = 0x1p-53 + 0x1p-80;
    MetricRanges ranges;
    ranges.reset();
    ranges.update(1.0, above);
    ranges.update(-1.0, -above);
    EXPECT_EQ(bits(ranges.maxCombined), bits(1.0));
    EXPECT_EQ(bits(ranges.minCombined), bits(-1.0));
}

TEST(MetricRangesTest, FirstZeroMetStays)
{
    MetricRanges ranges;
    ranges.reset();
    // -0 and +0 compare equal, so the later zero never replaces the earlier.
    ranges.update(-0.0, 0.0);
    ranges.update(0.0, -0.0);
    EXPECT_EQ(bits(ranges.minForwards), bits(-0.0));
    EXPECT_EQ(bits(ranges.minBackwards), bits(0.0));
}

} // namespace
} // namespace quorvel
