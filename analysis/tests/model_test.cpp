#include "expectation.h"
#include "segmentation.h"
#include "spectrum.h"
#include "test_texts.h"
#include "type_counts.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace quorvel {
namespace {

using testing::RandomText;
using testing::ReferenceExpectation;

// A token list counted and ready for the model, with its spectrum.
struct Counted
{
    TokenList txt;
    TypeDictionary Slovnik;
    SpectrumData model;

    Counted(std::u16string_view text, int format)
    {
        Nasegmentuj(txt, text, format);
        Zmer(txt, Slovnik);
        model = BuildSpectrum(Slovnik);
    }

    std::vector<TInformaceKeSlovu> expect(unsigned threads)
    {
        std::vector<TInData> spectrum = model.Spectrum;
        ComputeExpectation(spectrum, model.TypeTotal, model.TokenTotal, txt.records(), threads);
        return {txt.records().begin(), txt.records().end()};
    }
};

uint64_t bits(double x)
{
    return std::bit_cast<uint64_t>(x);
}

TEST(BuildSpectrumTest, ClassesAscendingAndDictionaryEmptied)
{
    Counted c(u"a b a c b a d", SpaceDelimited);
    EXPECT_TRUE(c.Slovnik.empty());
    ASSERT_EQ(c.model.Spectrum.size(), 3u);
    EXPECT_EQ(c.model.Spectrum[0].Freq, 1u);
    EXPECT_EQ(c.model.Spectrum[0].Poc, 2u); // c, d
    EXPECT_EQ(c.model.Spectrum[1].Freq, 2u);
    EXPECT_EQ(c.model.Spectrum[1].Poc, 1u); // b
    EXPECT_EQ(c.model.Spectrum[2].Freq, 3u);
    EXPECT_EQ(c.model.Spectrum[2].Poc, 1u); // a
    EXPECT_EQ(c.model.TypeTotal, 4u);
    EXPECT_EQ(c.model.TokenTotal, 7u);
}

TEST(BuildSpectrumTest, EmptyText)
{
    Counted c(u"", StandardText);
    EXPECT_TRUE(c.model.Spectrum.empty());
    EXPECT_EQ(c.model.TypeTotal, 0u);
    EXPECT_EQ(c.model.TokenTotal, 0u);
}

TEST(ComputeExpectationTest, WorkedExample)
{
    // a b a c: E = 1, 11/6, 5/2, 3.
    Counted c(u"a b a c", SpaceDelimited);
    const std::vector<TInformaceKeSlovu> r = c.expect(1);
    const double Diff[] = {0, 1.0 / 6, -0.5, 0};
    const double DiffRev[] = {0, 0.5, 1.0 / 6, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r[i].Diff, Diff[i], 1e-15) << i;
        EXPECT_NEAR(r[i].DiffRev, DiffRev[i], 1e-15) << i;
    }
    EXPECT_EQ(r[3].Diff, 0.0);
    EXPECT_EQ(r[0].DiffRev, 0.0);
    // E(2) is 11/6 rounded one way or the other, depending on the class order.
    const double E2 = r[1].TTRM - r[1].Diff;
    EXPECT_TRUE(E2 == 1.8333333333333333 || E2 == 1.8333333333333335) << E2;
}

TEST(ComputeExpectationTest, SingleToken)
{
    Counted c(u"word", StandardText);
    const std::vector<TInformaceKeSlovu> r = c.expect(1);
    EXPECT_EQ(bits(r[0].Diff), bits(0.0));
    EXPECT_EQ(bits(r[0].DiffRev), bits(0.0));
}

TEST(ComputeExpectationTest, OneTypeGivesExactZeros)
{
    Counted c(u"la la la la la la la", StandardText);
    for (const TInformaceKeSlovu& r : c.expect(1)) {
        EXPECT_EQ(r.Diff, 0.0);
        EXPECT_EQ(r.DiffRev, 0.0);
    }
}

TEST(ComputeExpectationTest, AllDistinctTypesFollowTheDiagonalUpToRounding)
{
    std::u16string text;
    for (char16_t a = u'a'; a <= u'e'; ++a)
        for (char16_t b = u'a'; b <= u'h'; ++b)
            text += std::u16string{a, b, u' '};
    Counted c(text, StandardText);
    ASSERT_EQ(c.txt.size(), 40u);
    for (const TInformaceKeSlovu& r : c.expect(1)) {
        EXPECT_NEAR(r.Diff, 0.0, 1e-12);
        EXPECT_NEAR(r.DiffRev, 0.0, 1e-12);
    }
}

TEST(ComputeExpectationTest, MatchesPlainIterationBitForBit)
{
    // Sizes chosen to cross the engine's block and chunk edges.
    const std::size_t sizes[] = {1, 2, 7, 9, 100, 4095, 4097, 9000};
    for (std::size_t tokens : sizes) {
        Counted c(RandomText(static_cast<uint32_t>(tokens), tokens, tokens / 3 + 1), StandardText);
        std::vector<TInformaceKeSlovu> reference(c.txt.records().begin(), c.txt.records().end());
        ReferenceExpectation(c.model.Spectrum, c.model.TypeTotal, c.model.TokenTotal, reference);
        const std::vector<TInformaceKeSlovu> engine = c.expect(1);
        for (std::size_t i = 0; i < tokens; ++i) {
            ASSERT_EQ(bits(engine[i].Diff), bits(reference[i].Diff)) << tokens << " tokens, " << i;
            ASSERT_EQ(bits(engine[i].DiffRev), bits(reference[i].DiffRev))
                << tokens << " tokens, " << i;
        }
    }
}

TEST(ComputeExpectationTest, DroppingNegligibleTermsChangesNoBit)
{
    // A long text, so that many terms fade below the drop bound long before
    // they reach zero.
    Counted c(RandomText(13, 30000, 3000), StandardText);
    std::vector<TInData> spectrum = c.model.Spectrum;
    ComputeExpectation(spectrum, c.model.TypeTotal, c.model.TokenTotal, c.txt.records(), 1,
                       TermSkipping::ZeroTermsOnly);
    const std::vector<TInformaceKeSlovu> exact(c.txt.records().begin(), c.txt.records().end());
    for (unsigned threads : {1u, 2u}) {
        const std::vector<TInformaceKeSlovu> dropped = c.expect(threads);
        for (std::size_t i = 0; i < exact.size(); ++i) {
            ASSERT_EQ(bits(dropped[i].Diff), bits(exact[i].Diff)) << threads << " threads, " << i;
            ASSERT_EQ(bits(dropped[i].DiffRev), bits(exact[i].DiffRev))
                << threads << " threads, " << i;
        }
    }
}

TEST(ComputeExpectationTest, ThreadCountChangesNoBit)
{
    // Large enough that the work is split between threads.
    Counted c(RandomText(7, 60000, 6000), StandardText);
    ASSERT_GT(c.model.Spectrum.size(), 60u);
    const std::vector<TInformaceKeSlovu> one = c.expect(1);
    for (unsigned threads : {2u, 3u, 5u}) {
        const std::vector<TInformaceKeSlovu> many = c.expect(threads);
        for (std::size_t i = 0; i < one.size(); ++i) {
            ASSERT_EQ(bits(many[i].Diff), bits(one[i].Diff)) << threads << " threads, " << i;
            ASSERT_EQ(bits(many[i].DiffRev), bits(one[i].DiffRev)) << threads << " threads, " << i;
        }
    }
}

TEST(ComputeExpectationTest, SpectrumInAnyOrderStillExact)
{
    Counted c(RandomText(11, 3000, 400), StandardText);
    std::vector<TInformaceKeSlovu> reference(c.txt.records().begin(), c.txt.records().end());
    std::vector<TInData> reversed(c.model.Spectrum.rbegin(), c.model.Spectrum.rend());
    ReferenceExpectation(reversed, c.model.TypeTotal, c.model.TokenTotal, reference);
    ComputeExpectation(reversed, c.model.TypeTotal, c.model.TokenTotal, c.txt.records(), 1);
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(bits(c.txt.record(i).Diff), bits(reference[i].Diff)) << i;
        ASSERT_EQ(bits(c.txt.record(i).DiffRev), bits(reference[i].DiffRev)) << i;
    }
}

TEST(ComputeExpectationTest, EndsAreExactlyZeroForEveryText)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Counted c(RandomText(seed, 50 + seed * 37, 5 + seed * 3), StandardText);
        const std::vector<TInformaceKeSlovu> r = c.expect(2);
        EXPECT_EQ(r.back().Diff, 0.0) << seed;
        EXPECT_EQ(r.front().DiffRev, 0.0) << seed;
        EXPECT_EQ(r.back().TTRM, c.model.TypeTotal) << seed;
        EXPECT_EQ(r.front().TTRMrev, c.model.TypeTotal) << seed;
    }
}

} // namespace
} // namespace quorvel
