#include "analysis.h"
#include "segmentation.h"
#include "str_to_int.h"
#include "test_texts.h"

#include <bit>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quorvel {
namespace {

bool sameRecords(const TokenList& x, const TokenList& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x.string(i) != y.string(i) ||
            std::memcmp(&x.record(i), &y.record(i), sizeof(TInformaceKeSlovu)) != 0)
            return false;
    return true;
}

// The state a refused lag leaves: the model's differences, no metric, the
// ranges reset.
void expectModelOnly(const Analysis& a)
{
    EXPECT_TRUE(a.Slovnik.empty());
    EXPECT_NE(a.txt.record(1).Diff, 0.0);
    for (const TInformaceKeSlovu& r : a.txt.records()) {
        EXPECT_EQ(r.Metrika, 0.0);
        EXPECT_EQ(r.MetrikaRev, 0.0);
    }
    EXPECT_EQ(a.ranges.MaxHodnotaMetriky, 0.0);
    EXPECT_EQ(a.ranges.MinHodnotaMetriky, MetricRanges::kResetMinimum);
    EXPECT_EQ(a.ranges.MaxHodnotaMetrikyDohromady, 0.0);
    EXPECT_EQ(a.ranges.MinHodnotaMetrikyDohromady, MetricRanges::kResetMinimum);
}

bool sameRanges(const MetricRanges& x, const MetricRanges& y)
{
    return std::memcmp(&x, &y, sizeof(MetricRanges)) == 0;
}

const std::u16string kText = testing::RandomText(42, 3000, 500);

TEST(AnalysisTest, RangesZeroBeforeTheFirstRun)
{
    const Analysis a;
    EXPECT_TRUE(sameRanges(a.ranges, MetricRanges{}));
    EXPECT_EQ(a.ranges.MinHodnotaMetriky, 0.0);
}

TEST(AnalysisTest, RepeatedRunsGiveIdenticalResults)
{
    Analysis first, again;
    first.Process(kText, StandardText, u"10");
    again.Process(u"something else entirely", SpaceDelimited, u"2");
    again.Process(kText, StandardText, u"10");
    EXPECT_TRUE(sameRecords(first.txt, again.txt));
    EXPECT_TRUE(sameRanges(first.ranges, again.ranges));
    EXPECT_TRUE(again.Slovnik.empty());
}

TEST(AnalysisTest, BadLagLeavesTheModelOnlyState)
{
    Analysis a;
    a.Process(kText, StandardText, u"10");
    try {
        a.Process(u"one two one three", StandardText, u"abc");
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "''abc'' is not a valid integer value.");
    }
    ASSERT_EQ(a.txt.size(), 4u);
    EXPECT_EQ(a.txt.record(1).TTRM, 2u);
    expectModelOnly(a);

    // A valid lag afterwards completes the analysis as a full run would.
    a.Spocitej(SpocitejSender::MaxVelikostLagu, u"2");
    Analysis full;
    full.Process(u"one two one three", StandardText, u"2");
    EXPECT_TRUE(sameRecords(a.txt, full.txt));
    EXPECT_TRUE(sameRanges(a.ranges, full.ranges));
}

// Lags outside 1 .. N-1 for the five-token text below.
struct RefusedLag
{
    const char16_t* lag;
    const char* message;
};

constexpr const char16_t* kFiveTokens = u"a b c a b";
constexpr const char* kNotAboveZero = "Lag size should be larger than zero.";
constexpr const char* kNotBelowFive = "Lag size should be smaller than the number of tokens (5).";

const RefusedLag kRefusedLags[] = {
    {u"0", kNotAboveZero},          {u"-1", kNotAboveZero},        {u"-2147483648", kNotAboveZero},
    {u"0xFFFFFFFF", kNotAboveZero}, // read as -1
    {u"5", kNotBelowFive},          {u"100000000", kNotBelowFive}, {u"2147483647", kNotBelowFive},
};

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
        SCOPED_TRACE(ToUtf8(c.lag));
        Analysis a;
        a.Process(kText, StandardText, u"10");
        EXPECT_EQ(lagSizeMessage([&] { a.Process(kFiveTokens, SpaceDelimited, c.lag); }),
                  c.message);
        // The state a lag that is not an integer leaves: the model, no metric.
        ASSERT_EQ(a.txt.size(), 5u);
        expectModelOnly(a);
    }
}

TEST(AnalysisTest, LagChangeRefusesLagOutsideTheTextTouchingNothing)
{
    Analysis a;
    a.Process(kFiveTokens, SpaceDelimited, u"2");
    const Analysis before = a;
    for (const RefusedLag& c : kRefusedLags) {
        SCOPED_TRACE(ToUtf8(c.lag));
        EXPECT_EQ(lagSizeMessage([&] { a.Spocitej(SpocitejSender::MaxVelikostLagu, c.lag); }),
                  c.message);
        EXPECT_TRUE(sameRecords(a.txt, before.txt));
        EXPECT_TRUE(sameRanges(a.ranges, before.ranges));
    }
}

TEST(AnalysisTest, LagsFromOneToBelowTheTokenCountAreTaken)
{
    for (const char16_t* lag : {u"1", u"4", u"$4"}) {
        Analysis a;
        EXPECT_NO_THROW(a.Process(kFiveTokens, SpaceDelimited, lag));
        EXPECT_NO_THROW(a.Spocitej(SpocitejSender::MaxVelikostLagu, lag));
    }
}

TEST(AnalysisTest, OneTokenTakesNoLagAndNoTokensTakeAny)
{
    Analysis one;
    EXPECT_EQ(lagSizeMessage([&] { one.Process(u"word", StandardText, u"1"); }),
              "Lag size should be smaller than the number of tokens (1).");
    EXPECT_EQ(lagSizeMessage([&] { one.Process(u"word", StandardText, u"0"); }), kNotAboveZero);

    for (const char16_t* lag : {u"-5", u"0", u"1", u"2147483647"}) {
        Analysis none;
        EXPECT_NO_THROW(none.Process(u"", StandardText, lag));
        EXPECT_NO_THROW(none.Spocitej(SpocitejSender::MaxVelikostLagu, lag));
        EXPECT_EQ(none.ranges.MinHodnotaMetriky, MetricRanges::kResetMinimum);
    }
    // Not an integer is still an error.
    Analysis none;
    EXPECT_THROW(none.Process(u"", StandardText, u"x"), EConvertError);
}

TEST(AnalysisTest, LagChangeRewritesOnlyMetricsAndRanges)
{
    Analysis a;
    a.Process(kText, StandardText, u"10");
    const std::vector<TInformaceKeSlovu> before(a.txt.records().begin(), a.txt.records().end());
    a.Spocitej(SpocitejSender::MaxVelikostLagu, u"$3");
    EXPECT_TRUE(a.Slovnik.empty());
    bool anyMetricChanged = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const TInformaceKeSlovu& r = a.txt.record(i);
        ASSERT_EQ(r.Pos, before[i].Pos);
        ASSERT_EQ(r.Delka, before[i].Delka);
        ASSERT_EQ(r.TTRM, before[i].TTRM);
        ASSERT_EQ(r.TTRMrev, before[i].TTRMrev);
        ASSERT_EQ(std::bit_cast<uint64_t>(r.Diff), std::bit_cast<uint64_t>(before[i].Diff));
        ASSERT_EQ(std::bit_cast<uint64_t>(r.DiffRev), std::bit_cast<uint64_t>(before[i].DiffRev));
        anyMetricChanged |= r.Metrika != before[i].Metrika;
    }
    EXPECT_TRUE(anyMetricChanged);
    Analysis full;
    full.Process(kText, StandardText, u"3");
    EXPECT_TRUE(sameRecords(a.txt, full.txt));
    EXPECT_TRUE(sameRanges(a.ranges, full.ranges));
}

TEST(AnalysisTest, EmptyTextAndUnknownFormatGiveNoTokens)
{
    for (const auto& [text, format] :
         {std::pair<const char16_t*, int>{u"", StandardText}, {u"a b", 7}}) {
        Analysis a;
        a.Process(text, format, u"10");
        EXPECT_TRUE(a.txt.empty());
        EXPECT_TRUE(a.Slovnik.empty());
        EXPECT_EQ(a.ranges.MaxHodnotaMetriky, 0.0);
        EXPECT_EQ(a.ranges.MinHodnotaMetrikyRev, MetricRanges::kResetMinimum);
    }
}

TEST(AnalysisTest, CountsHoldTheirInvariantsOnGeneratedTexts)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (int format : {StandardText, SpaceDelimited, NewLineWords}) {
            Analysis a;
            a.Process(testing::RandomText(seed, 200 * seed, 20 * seed), format, u"5");
            const std::size_t N = a.txt.size();
            ASSERT_GT(N, 0u);
            const auto V = static_cast<uint32_t>(a.txt.typeCount());
            EXPECT_EQ(a.txt.record(0).TTRM, 1u);
            EXPECT_EQ(a.txt.record(N - 1).TTRMrev, 1u);
            EXPECT_EQ(a.txt.record(N - 1).TTRM, V);
            EXPECT_EQ(a.txt.record(0).TTRMrev, V);
            for (std::size_t i = 1; i < N; ++i) {
                const uint32_t up = a.txt.record(i).TTRM - a.txt.record(i - 1).TTRM;
                const uint32_t down = a.txt.record(i - 1).TTRMrev - a.txt.record(i).TTRMrev;
                ASSERT_LE(up, 1u) << i;
                ASSERT_LE(down, 1u) << i;
            }
            EXPECT_EQ(a.txt.record(N - 1).Diff, 0.0);
            EXPECT_EQ(a.txt.record(0).DiffRev, 0.0);
            for (const TInformaceKeSlovu& r : a.txt.records()) {
                const double value = r.Metrika;
                ASSERT_LE(value, a.ranges.MaxHodnotaMetriky);
                ASSERT_GE(value, a.ranges.MinHodnotaMetriky);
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
    one.Process(text, StandardText, u"10");
    two.Process(text, StandardText, u"10");
    EXPECT_TRUE(sameRecords(one.txt, two.txt));
    EXPECT_TRUE(sameRanges(one.ranges, two.ranges));
}

} // namespace
} // namespace quorvel
