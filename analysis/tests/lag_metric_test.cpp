#include "analysis.h"
#include "lag_kernels.h"
#include "lag_metric.h"
#include "segmentation.h"
#include "str_to_int.h"
#include "test_texts.h"
#include "window_step.h"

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
void ReferenceLagMetric(std::vector<TInformaceKeSlovu>& r, int64_t n)
{
    const int64_t last = static_cast<int64_t>(r.size()) - 1;
    for (int64_t i = 0; i <= last; ++i) {
        double M = 0, MR = 0;
        for (int64_t j = 1; j <= n; ++j) {
            const int64_t L = std::max<int64_t>(i - j, 0);
            const int64_t R = std::min<int64_t>(i + j, last);
            M = WindowStep(M, r[L].Diff, r[R].Diff, r[i].Diff);
            MR = WindowStep(MR, r[R].DiffRev, r[L].DiffRev, r[i].DiffRev);
        }
        r[i].Metrika = M;
        r[i].MetrikaRev = MR;
    }
}

std::vector<TInformaceKeSlovu> recordsWith(std::vector<double> Diff, std::vector<double> DiffRev)
{
    std::vector<TInformaceKeSlovu> r(Diff.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].Diff = Diff[i];
        r[i].DiffRev = DiffRev[i];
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
                        TInformaceKeSlovu L, R;
                        L.Diff = l1;
                        L.DiffRev = l2;
                        R.Diff = r1;
                        R.DiffRev = r2;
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

// The four-token text a b a c, whose differences are 0, 1/6, -1/2, 0 forwards
// and 0, 1/2, 1/6, 0 backwards, with the lag metric run on them directly, so
// that lags the analysis refuses (4 and more) show the arithmetic too.
Analysis workedExample(const char16_t* lag)
{
    Analysis a;
    a.Process(u"a b a c", SpaceDelimited, u"1");
    ComputeLagMetric(a.txt.records(), lag, a.ranges);
    return a;
}

struct LagCase
{
    const char16_t* lag;
    double Metrika[4], MetrikaRev[4];
    double forward[2], backward[2], combined[2]; // maximum, minimum
};

TEST(ComputeLagMetricTest, WorkedExample)
{
    const double t = 1.0 / 3, s = 1.0 / 6;
    const LagCase cases[] = {
        {u"1",
         {s, -2 * t, -2 * t, 0.5},
         {-0.5, -0.5, 0.5, s},
         {0.5, -2 * t},
         {0.5, -0.5},
         {2 * t, -7 * s}},
        {u"2",
         {-t, -2 * t, -2 * t, t},
         {-2 * t, -0.5, 0.5, 2 * t},
         {t, -2 * t},
         {2 * t, -2 * t},
         {1, -7 * s}},
        {u"50",
         {-t, -2 * t, -2 * t, t},
         {-2 * t, -0.5, 0.5, 2 * t},
         {t, -2 * t},
         {2 * t, -2 * t},
         {1, -7 * s}},
        {u"2147483647",
         {-t, -2 * t, -2 * t, t},
         {-2 * t, -0.5, 0.5, 2 * t},
         {t, -2 * t},
         {2 * t, -2 * t},
         {1, -7 * s}},
    };
    for (const LagCase& c : cases) {
        const Analysis a = workedExample(c.lag);
        SCOPED_TRACE(ToUtf8(c.lag));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(a.txt.record(i).Metrika, c.Metrika[i], 1e-15) << i;
            EXPECT_NEAR(a.txt.record(i).MetrikaRev, c.MetrikaRev[i], 1e-15) << i;
        }
        EXPECT_NEAR(a.ranges.MaxHodnotaMetriky, c.forward[0], 1e-15);
        EXPECT_NEAR(a.ranges.MinHodnotaMetriky, c.forward[1], 1e-15);
        EXPECT_NEAR(a.ranges.MaxHodnotaMetrikyRev, c.backward[0], 1e-15);
        EXPECT_NEAR(a.ranges.MinHodnotaMetrikyRev, c.backward[1], 1e-15);
        EXPECT_NEAR(a.ranges.MaxHodnotaMetrikyDohromady, c.combined[0], 1e-15);
        EXPECT_NEAR(a.ranges.MinHodnotaMetrikyDohromady, c.combined[1], 1e-15);
    }
}

TEST(ComputeLagMetricTest, SingleTokenGivesZeroRanges)
{
    Analysis a;
    // No lag fits a single token; the metric itself still runs on it.
    EXPECT_THROW(a.Process(u"word", StandardText, u"10"), LagSizeError);
    ComputeLagMetric(a.txt.records(), 10, a.ranges);
    EXPECT_EQ(a.txt.record(0).Metrika, 0.0);
    EXPECT_EQ(a.txt.record(0).MetrikaRev, 0.0);
    EXPECT_EQ(a.ranges.MaxHodnotaMetriky, 0.0);
    EXPECT_EQ(a.ranges.MinHodnotaMetriky, 0.0);
    EXPECT_EQ(a.ranges.MaxHodnotaMetrikyDohromady, 0.0);
    EXPECT_EQ(a.ranges.MinHodnotaMetrikyDohromady, 0.0);
}

TEST(ComputeLagMetricTest, LagOfZeroOrLessGivesZeroMetrics)
{
    for (int32_t n : {0, -3, std::numeric_limits<int32_t>::min()}) {
        std::vector<TInformaceKeSlovu> r = recordsWith({1, 2, 0}, {0, 5, 1});
        r[1].Metrika = 7; // from an earlier run
        MetricRanges ranges;
        ComputeLagMetric(r, n, ranges);
        for (const TInformaceKeSlovu& t : r) {
            EXPECT_EQ(t.Metrika, 0.0) << n;
            EXPECT_EQ(t.MetrikaRev, 0.0) << n;
        }
        EXPECT_EQ(ranges.MaxHodnotaMetriky, 0.0);
        EXPECT_EQ(ranges.MinHodnotaMetriky, 0.0);
        EXPECT_EQ(ranges.MinHodnotaMetrikyRev, 0.0);
        EXPECT_EQ(ranges.MinHodnotaMetrikyDohromady, 0.0);
    }
}

TEST(ComputeLagMetricTest, RangesKeepZeroMaximumAndPositiveMinimum)
{
    // Forward values all negative, backward values all positive.
    std::vector<TInformaceKeSlovu> r = recordsWith({3, 2, 1, 0}, {0, 1, 2, 3});
    MetricRanges ranges;
    ComputeLagMetric(r, 1, ranges);
    for (const TInformaceKeSlovu& t : r) {
        ASSERT_LT(t.Metrika, 0);
        ASSERT_LT(t.MetrikaRev, 0); // backwards the later token is behind: falling too
    }
    EXPECT_EQ(ranges.MaxHodnotaMetriky, 0.0);
    EXPECT_EQ(ranges.MinHodnotaMetriky, -2.0);
    EXPECT_EQ(ranges.MaxHodnotaMetrikyRev, 0.0);

    std::vector<TInformaceKeSlovu> rising = recordsWith({0, 1, 2, 3}, {3, 2, 1, 0});
    ComputeLagMetric(rising, 1, ranges);
    EXPECT_EQ(ranges.MinHodnotaMetriky, 1.0); // the smallest positive value
    EXPECT_EQ(ranges.MinHodnotaMetrikyRev, 1.0);
    EXPECT_EQ(ranges.MaxHodnotaMetriky, 2.0);
}

TEST(ComputeLagMetricTest, NoTokensKeepsResetRanges)
{
    std::vector<TInformaceKeSlovu> none;
    MetricRanges ranges;
    ComputeLagMetric(none, 10, ranges);
    EXPECT_EQ(ranges.MaxHodnotaMetriky, 0.0);
    EXPECT_EQ(bits(ranges.MinHodnotaMetriky), 0x42A2309CE5400000u);
    EXPECT_EQ(bits(ranges.MinHodnotaMetrikyDohromady), 0x42A2309CE5400000u);
}

TEST(ComputeLagMetricTest, BadLagTextResetsRangesAndTouchesNoMetric)
{
    std::vector<TInformaceKeSlovu> r = recordsWith({1, 2}, {2, 1});
    r[0].Metrika = 4;
    MetricRanges ranges;
    ranges.MaxHodnotaMetriky = 9;
    ranges.MinHodnotaMetrikyRev = -9;
    EXPECT_THROW(ComputeLagMetric(r, u"abc", ranges), EConvertError);
    EXPECT_EQ(r[0].Metrika, 4.0);
    EXPECT_EQ(ranges.MaxHodnotaMetriky, 0.0);
    EXPECT_EQ(ranges.MinHodnotaMetrikyRev, MetricRanges::kResetMinimum);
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
            a.Process(
                testing::RandomText(static_cast<uint32_t>(c.tokens), c.tokens, c.tokens / 2 + 1),
                StandardText, u"1");
            std::vector<TInformaceKeSlovu> reference(a.txt.records().begin(),
                                                     a.txt.records().end());
            ReferenceLagMetric(reference, c.n);
            MetricRanges ranges;
            ComputeLagMetric(a.txt.records(), c.n, ranges, 1, kernel);
            for (std::size_t i = 0; i < c.tokens; ++i) {
                ASSERT_EQ(bits(a.txt.record(i).Metrika), bits(reference[i].Metrika))
                    << kernelName << ", " << c.tokens << " tokens, lag " << c.n << ", token " << i;
                ASSERT_EQ(bits(a.txt.record(i).MetrikaRev), bits(reference[i].MetrikaRev))
                    << kernelName << ", " << c.tokens << " tokens, lag " << c.n << ", token " << i;
            }
        }
    }
}

TEST(ComputeLagMetricTest, FixedEndsThatNeverSettleAreStepped)
{
    // The ends differ, so every step beyond the text adds the same amount.
    std::vector<TInformaceKeSlovu> r = recordsWith({1, 0, 0, 2}, {0.5, 0, 0, 0.25});
    std::vector<TInformaceKeSlovu> reference = r;
    ReferenceLagMetric(reference, 300);
    MetricRanges ranges;
    ComputeLagMetric(r, 300, ranges);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(bits(r[i].Metrika), bits(reference[i].Metrika)) << i;
        EXPECT_EQ(bits(r[i].MetrikaRev), bits(reference[i].MetrikaRev)) << i;
    }
    EXPECT_GT(r[1].Metrika, 500.0);
}

TEST(ComputeLagMetricTest, ThreadCountChangesNoBit)
{
    Analysis a;
    a.Process(testing::RandomText(3, 120000, 9000), StandardText, u"1");
    MetricRanges one;
    ComputeLagMetric(a.txt.records(), 12, one, 1);
    const std::vector<TInformaceKeSlovu> expected(a.txt.records().begin(), a.txt.records().end());
    for (unsigned threads : {2u, 3u}) {
        MetricRanges many;
        ComputeLagMetric(a.txt.records(), 12, many, threads);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(bits(a.txt.record(i).Metrika), bits(expected[i].Metrika)) << i;
            ASSERT_EQ(bits(a.txt.record(i).MetrikaRev), bits(expected[i].MetrikaRev)) << i;
        }
        EXPECT_EQ(bits(many.MaxHodnotaMetrikyDohromady), bits(one.MaxHodnotaMetrikyDohromady));
        EXPECT_EQ(bits(many.MinHodnotaMetriky), bits(one.MinHodnotaMetriky));
    }
}

TEST(MetricRangesTest, CombinedSumComparedInExtendedPrecision)
{
    // 1 + 2^-60 exceeds the maximum 1 only in extended precision; the stored
    // value is the sum rounded to double, so it stays 1.
    MetricRanges ranges;
    ranges.reset();
    ranges.update(1.0, 0.0);
    ranges.update(1.0, 0x1p-60);
    EXPECT_EQ(ranges.MaxHodnotaMetrikyDohromady, 1.0);
    ranges.update(-0.0, 0.0);
    EXPECT_EQ(ranges.MinHodnotaMetriky, 0.0);
    ranges.update(0.0, 0.0);
    EXPECT_TRUE(std::signbit(ranges.MinHodnotaMetriky)) << "the first zero met stays";
}

} // namespace
} // namespace quorvel
