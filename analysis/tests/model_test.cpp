/*
 * Checks the type spectrum built from counted tokens and the per-token expectation differences
 * computed from it. Each test segments a text, counts its types and builds the spectrum.
 * ComputeExpectation then writes difference and differenceBackwards into the token records. Those
 * are compared with hand-worked values, a plain reference iteration, or runs that vary thread
 * count, term skipping and class order, mostly through the raw bits of each double.
 */
#include "analysis/expectation.h"
#include "analysis/segmentation.h"
#include "analysis/spectrum.h"
#include "analysis/tests/test_texts.h"
#include "analysis/type_counts.h"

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
    TokenList tokens;
    TypeDictionary typeCounters;
    SpectrumData model;

    // The order matters: counting needs the segmented tokens, and the first spectrum test finds
    // the dictionary empty once BuildSpectrum has run.
    Counted(std::u16string_view text, InputFormat format)
    {
        segment(tokens, text, format);
        countTypes(tokens, typeCounters);
        model = BuildSpectrum(typeCounters);
    }

    // The classes are copied, so model.classes stays as built for later calls. Results land in the
    // token records, which each call overwrites, so a snapshot is returned.
    std::vector<TokenRecord> expect(unsigned threads)
    {
        std::vector<SpectrumClass> spectrum = model.classes;
        ComputeExpectation(spectrum, model.typeTotal, model.tokenTotal, tokens.records(), threads);
        return {tokens.records().begin(), tokens.records().end()};
    }
};

// Comparing bit patterns tells 0.0 from -0.0 and fails on any last-place change, unlike == on
// doubles.
uint64_t bits(double x)
{
    return std::bit_cast<uint64_t>(x);
}

// Counts 3, 2, 1, 1 for a, b, c, d give three classes in ascending frequency, and the
// frequency-one class holds two types.
TEST(BuildSpectrumTest, ClassesAscendingAndDictionaryEmptied)
{
    Counted c(u"a b a c b a d", InputFormat::SpaceDelimited);
    EXPECT_TRUE(c.typeCounters.empty());
    ASSERT_EQ(c.model.classes.size(), 3u);
    EXPECT_EQ(c.model.classes[0].frequency, 1u);
    EXPECT_EQ(c.model.classes[0].types, 2u); // c, d
    EXPECT_EQ(c.model.classes[1].frequency, 2u);
    EXPECT_EQ(c.model.classes[1].types, 1u); // b
    EXPECT_EQ(c.model.classes[2].frequency, 3u);
    EXPECT_EQ(c.model.classes[2].types, 1u); // a
    EXPECT_EQ(c.model.typeTotal, 4u);
    EXPECT_EQ(c.model.tokenTotal, 7u);
}

TEST(BuildSpectrumTest, EmptyText)
{
    Counted c(u"", InputFormat::StandardText);
    EXPECT_TRUE(c.model.classes.empty());
    EXPECT_EQ(c.model.typeTotal, 0u);
    EXPECT_EQ(c.model.tokenTotal, 0u);
}

TEST(ComputeExpectationTest, WorkedExample)
{
    // a b a c: E = 1, 11/6, 5/2, 3.
    Counted c(u"a b a c", InputFormat::SpaceDelimited);
    // Forward, types so far minus expectation is 1 - 1, 2 - 11/6, 2 - 5/2 and 3 - 3. Backward, the
    // suffixes c, a c, b a c and the whole text hold 1, 2, 3, 3 types against E = 1, 11/6, 5/2, 3,
    // giving 1/6 and 1/2 between zeros.
    const std::vector<TokenRecord> r = c.expect(1);
    const double difference[] = {0, 1.0 / 6, -0.5, 0};
    const double differenceBackwards[] = {0, 0.5, 1.0 / 6, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r[i].difference, difference[i], 1e-15) << i;
        EXPECT_NEAR(r[i].differenceBackwards, differenceBackwards[i], 1e-15) << i;
    }
    // These two values cover the whole text, where the expectation equals the type total, so they
    // must be exactly zero.
    EXPECT_EQ(r[3].difference, 0.0);
    EXPECT_EQ(r[0].differenceBackwards, 0.0);
    // E(2) is 11/6 rounded one way or the other, depending on the class order.
    const double E2 = r[1].typesSoFar - r[1].difference;
    EXPECT_TRUE(E2 == 1.8333333333333333 || E2 == 1.8333333333333335) << E2;
}

TEST(ComputeExpectationTest, SingleToken)
{
    Counted c(u"word", InputFormat::StandardText);
    const std::vector<TokenRecord> r = c.expect(1);
    // Bits require positive zero, not negative zero.
    EXPECT_EQ(bits(r[0].difference), bits(0.0));
    EXPECT_EQ(bits(r[0].differenceBackwards), bits(0.0));
}

TEST(ComputeExpectationTest, OneTypeGivesExactZeros)
{
    Counted c(u"la la la la la la la", InputFormat::StandardText);
    for (const TokenRecord& r : c.expect(1)) {
        EXPECT_EQ(r.difference, 0.0);
        EXPECT_EQ(r.differenceBackwards, 0.0);
    }
}

TEST(ComputeExpectationTest, AllDistinctTypesFollowTheDiagonalUpToRounding)
{
    // Five first letters times eight second letters give 40 distinct words, so every token is a
    // new type and the expectation equals the token count.
    std::u16string text;
    for (char16_t a = u'a'; a <= u'e'; ++a)
        for (char16_t b = u'a'; b <= u'h'; ++b)
            text += std::u16string{a, b, u' '};
    Counted c(text, InputFormat::StandardText);
    ASSERT_EQ(c.tokens.size(), 40u);
    for (const TokenRecord& r : c.expect(1)) {
        EXPECT_NEAR(r.difference, 0.0, 1e-12);
        EXPECT_NEAR(r.differenceBackwards, 0.0, 1e-12);
    }
}

TEST(ComputeExpectationTest, MatchesPlainIterationBitForBit)
{
    // Sizes chosen to cross the engine's block and chunk edges.
    const std::size_t sizes[] = {1, 2, 7, 9, 100, 4095, 4097, 9000};
    for (std::size_t tokens : sizes) {
        Counted c(RandomText(static_cast<uint32_t>(tokens), tokens, tokens / 3 + 1),
                  InputFormat::StandardText);
        // The reference works on its own copy of the records, while the engine writes into the
        // token list itself.
        std::vector<TokenRecord> reference(c.tokens.records().begin(), c.tokens.records().end());
        ReferenceExpectation(c.model.classes, c.model.typeTotal, c.model.tokenTotal, reference);
        const std::vector<TokenRecord> engine = c.expect(1);
        for (std::size_t i = 0; i < tokens; ++i) {
            ASSERT_EQ(bits(engine[i].difference), bits(reference[i].difference))
                << tokens << " tokens, " << i;
            ASSERT_EQ(bits(engine[i].differenceBackwards), bits(reference[i].differenceBackwards))
                << tokens << " tokens, " << i;
        }
    }
}

TEST(ComputeExpectationTest, DroppingNegligibleTermsChangesNoBit)
{
    // A long text, so that many terms fade below the drop bound long before
    // they reach zero.
    Counted c(RandomText(13, 30000, 3000), InputFormat::StandardText);
    std::vector<SpectrumClass> spectrum = c.model.classes;
    // Skipping only zero terms gives the exact values, copied out before the default runs
    // overwrite the records.
    ComputeExpectation(spectrum, c.model.typeTotal, c.model.tokenTotal, c.tokens.records(), 1,
                       TermSkipping::ZeroTermsOnly);
    const std::vector<TokenRecord> exact(c.tokens.records().begin(), c.tokens.records().end());
    for (unsigned threads : {1u, 2u}) {
        const std::vector<TokenRecord> dropped = c.expect(threads);
        for (std::size_t i = 0; i < exact.size(); ++i) {
            ASSERT_EQ(bits(dropped[i].difference), bits(exact[i].difference))
                << threads << " threads, " << i;
            ASSERT_EQ(bits(dropped[i].differenceBackwards), bits(exact[i].differenceBackwards))
                << threads << " threads, " << i;
        }
    }
}

TEST(ComputeExpectationTest, ThreadCountChangesNoBit)
{
    // Large enough that the work is split between threads.
    Counted c(RandomText(7, 60000, 6000), InputFormat::StandardText);
    ASSERT_GT(c.model.classes.size(), 60u);
    const std::vector<TokenRecord> one = c.expect(1);
    for (unsigned threads : {2u, 3u, 5u}) {
        const std::vector<TokenRecord> many = c.expect(threads);
        for (std::size_t i = 0; i < one.size(); ++i) {
            ASSERT_EQ(bits(many[i].difference), bits(one[i].difference))
                << threads << " threads, " << i;
            ASSERT_EQ(bits(many[i].differenceBackwards), bits(one[i].differenceBackwards))
                << threads << " threads, " << i;
        }
    }
}

TEST(ComputeExpectationTest, SpectrumInAnyOrderStillExact)
{
    Counted c(RandomText(11, 3000, 400), InputFormat::StandardText);
    std::vector<TokenRecord> reference(c.tokens.records().begin(), c.tokens.records().end());
    // Rounding depends on the order the classes are summed in, so the reference and the engine
    // both get the same reversed order.
    std::vector<SpectrumClass> reversed(c.model.classes.rbegin(), c.model.classes.rend());
    ReferenceExpectation(reversed, c.model.typeTotal, c.model.tokenTotal, reference);
    ComputeExpectation(reversed, c.model.typeTotal, c.model.tokenTotal, c.tokens.records(), 1);
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(bits(c.tokens.record(i).difference), bits(reference[i].difference)) << i;
        ASSERT_EQ(bits(c.tokens.record(i).differenceBackwards),
                  bits(reference[i].differenceBackwards))
            << i;
    }
}

TEST(ComputeExpectationTest, EndsAreExactlyZeroForEveryText)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Twenty seeds give growing sizes and type counts, run with two threads.
        Counted c(RandomText(seed, 50 + seed * 37, 5 + seed * 3), InputFormat::StandardText);
        const std::vector<TokenRecord> r = c.expect(2);
        EXPECT_EQ(r.back().difference, 0.0) << seed;
        EXPECT_EQ(r.front().differenceBackwards, 0.0) << seed;
        // typesSoFar at the last token and typesFromEnd at the first both span the whole text, so
        // each equals the type total.
        EXPECT_EQ(r.back().typesSoFar, c.model.typeTotal) << seed;
        EXPECT_EQ(r.front().typesFromEnd, c.model.typeTotal) << seed;
    }
}

} // namespace
} // namespace quorvel
