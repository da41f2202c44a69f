/*
 * Checks TypeCountSpread's standard deviations of the type count against three references. Small
 * texts of at most twelve tokens are checked against every possible sample. Longer texts, and one
 * with heavy cancellation, are checked against the quadruple-precision formula. Texts where every
 * sample has the same count must give exactly zero. The last two tests require sds() over a list
 * of sizes to give, bit for bit, what sd() gives one size at a time, for any thread count, size
 * order or class order. Texts are written as one frequency per type, and two helpers turn them
 * into a spectrum and a token total.
 */
#include "analysis/tests/spread_reference.h"
#include "analysis/type_count_spread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace quorvel {
namespace {

using testing::quadrupleSd;

// The spectrum of a text given as the frequency of each of its types.
std::vector<SpectrumClass> spectrumOf(const std::vector<uint32_t>& frequencies)
{
    // The sorted map merges types of equal frequency into one class, so classes come out in
    // increasing frequency.
    std::map<uint32_t, uint32_t> types;
    for (const uint32_t f : frequencies)
        ++types[f];
    std::vector<SpectrumClass> spectrum;
    for (const auto& [f, v] : types)
        spectrum.push_back({f, v, 0});
    return spectrum;
}

uint32_t tokensOf(const std::vector<uint32_t>& frequencies)
{
    uint32_t n = 0;
    for (const uint32_t f : frequencies)
        n += f;
    return n;
}

// The standard deviation by brute force: every sample of s tokens of the
// text, its distinct types counted, the variance taken exactly in integers.
long double bruteForceSd(const std::vector<uint32_t>& frequencies, uint32_t s)
{
    // Each token holds its type's index, so each type's tokens sit next to each other.
    std::vector<uint32_t> typeOfToken;
    for (uint32_t type = 0; type < frequencies.size(); ++type)
        typeOfToken.insert(typeOfToken.end(), frequencies[type], type);
    const auto n = static_cast<uint32_t>(typeOfToken.size());
    int64_t samples = 0, sum = 0, sumOfSquares = 0;
    // Each mask with s bits set is one sample. The shift needs n below 32, and the seen mask needs
    // fewer than 64 types. For twelve tokens that is 4096 masks.
    for (uint32_t mask = 0; mask < (1u << n); ++mask) {
        if (static_cast<uint32_t>(__builtin_popcount(mask)) != s)
            continue;
        uint64_t seen = 0;
        for (uint32_t t = 0; t < n; ++t)
            if (mask >> t & 1)
                seen |= uint64_t{1} << typeOfToken[t];
        const int64_t v = __builtin_popcountll(seen);
        ++samples;
        sum += v;
        sumOfSquares += v * v;
    }
    // The variance is numerator / samples^2, so the SD is the root of the integer numerator
    // divided by samples. For {6, 6} at s = 1, every sample has one type and the numerator is 12 *
    // 12 - 12 * 12 = 0.
    const int64_t numerator = samples * sumOfSquares - sum * sum; // exact
    return std::sqrt(static_cast<long double>(numerator)) / static_cast<long double>(samples);
}

void expectClose(double got, long double want, const char* what, uint32_t s)
{
    // A zero reference must be met exactly, since an error relative to zero has no meaning.
    // Otherwise the error relative to want may be at most 1e-12.
    if (want == 0) {
        EXPECT_EQ(got, 0.0) << what << " s=" << s;
        return;
    }
    EXPECT_LE(std::fabs(static_cast<long double>(got) - want) / want, 1e-12L)
        << what << " s=" << s << " got " << got << " want " << static_cast<double>(want);
}

TEST(TypeCountSdTest, EverySampleOfSmallTextsCounted)
{
    const struct
    {
        const char* name;
        std::vector<uint32_t> frequencies;
    } texts[] = {
        {"distinct words", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"one word", {12}},
        {"two words", {6, 6}},
        {"a word and hapaxes", {5, 1, 1, 1, 1, 1, 1, 1}},
        {"a spread", {4, 3, 2, 2, 1, 1, 1}},
        {"doubled words", {2, 2, 2, 2, 2, 2}},
        {"skewed", {8, 2, 1, 1, 1, 1}},
    };
    for (const auto& text : texts) {
        const std::vector<SpectrumClass> spectrum = spectrumOf(text.frequencies);
        const uint32_t n = tokensOf(text.frequencies);
        // Every size from the empty sample to the whole text is checked, and at s = 0 the expected
        // SD is taken as exactly zero.
        for (uint32_t s = 0; s <= n; ++s)
            expectClose(TypeCountSpread(spectrum, n).sd(s),
                        s == 0 ? 0 : bruteForceSd(text.frequencies, s), text.name, s);
    }
}

TEST(TypeCountSdTest, LongerTextsAgreeWithQuadruplePrecision)
{
    // Zipf-like texts with many hapaxes, and one of hapaxes but a few words.
    std::mt19937 random(15);
    std::vector<std::vector<uint32_t>> texts;
    for (const uint32_t types : {300u, 1500u}) {
        std::vector<uint32_t> frequencies;
        for (uint32_t r = 1; r <= types; ++r)
            frequencies.push_back(std::max(1u, static_cast<uint32_t>(2000.0 / r)) +
                                  static_cast<uint32_t>(random() % 2));
        texts.push_back(frequencies);
    }
    // 3000 types, all hapaxes except one of frequency 3 and one of frequency 2, so n = 3003.
    std::vector<uint32_t> almostDistinct(3000, 1);
    almostDistinct[0] = 3;
    almostDistinct[1] = 2;
    texts.push_back(almostDistinct);
    for (const std::vector<uint32_t>& frequencies : texts) {
        const std::vector<SpectrumClass> spectrum = spectrumOf(frequencies);
        const uint32_t n = tokensOf(frequencies);
        // Sizes near both ends and in between; for the last text n / 100 is 30.
        for (const uint32_t s : {2u, 3u, 10u, n / 100, n / 7, n / 2, n - n / 5, n - 2, n - 1})
            expectClose(TypeCountSpread(spectrum, n).sd(s), quadrupleSd(spectrum, n, s), "text", s);
    }
}

TEST(TypeCountSdTest, HapaxesButTwoWordsAtSmallSizes)
{
    // The hapaxes' variance and the two words' terms all but cancel: at
    // s = 2 the variance is some 10^-6 of them, 10^-3 at s = 1000.
    const std::vector<SpectrumClass> spectrum = {{1, 100000, 0}, {2, 1, 0}, {3, 1, 0}};
    // 100005 tokens over 100002 types.
    const uint32_t n = 100000 + 2 + 3;
    const TypeCountSpread spread(spectrum, n);
    for (const uint32_t s : {2u, 3u, 10u, 100u, 1000u, n / 2})
        expectClose(spread.sd(s), quadrupleSd(spectrum, n, s), "hapaxes and two words", s);
}

// With only hapaxes every sample of s tokens has s types, and with one word every non-empty sample
// has one type. So the SD must come out exactly zero, not just close.
TEST(TypeCountSdTest, DistinctWordsAndOneWordNeverVary)
{
    const std::vector<SpectrumClass> distinct = {{1, 100000, 0}};
    const std::vector<SpectrumClass> single = {{100000, 1, 0}};
    for (const uint32_t s : {0u, 1u, 2u, 777u, 50000u, 99999u, 100000u}) {
        EXPECT_EQ(TypeCountSpread(distinct, 100000).sd(s), 0.0) << s;
        EXPECT_EQ(TypeCountSpread(single, 100000).sd(s), 0.0) << s;
    }
}

TEST(TypeCountSdTest, SizesSharedBetweenThreadsGiveTheSameBits)
{
    // Classes given out of order, as a caller may hold them.
    std::vector<SpectrumClass> spectrum = {{40, 3, 0}, {1, 900, 0}, {7, 20, 0}, {2, 150, 0}};
    // n = 1460, and the sizes are every 37th from 0: forty of them, the last 1443.
    const uint32_t n = 40 * 3 + 900 + 7 * 20 + 2 * 150;
    std::vector<uint32_t> sizes;
    for (uint32_t s = 0; s <= n; s += 37)
        sizes.push_back(s);
    const TypeCountSpread spread(spectrum, n);
    for (const unsigned threads : {1u, 2u, 3u}) {
        // The results for 1, 2 and 3 threads must be bit-identical to sd() taken one size at a
        // time.
        const std::vector<double> sds = spread.sds(sizes, threads);
        ASSERT_EQ(sds.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i)
            EXPECT_EQ(sds[i], spread.sd(sizes[i])) << threads << " threads, s=" << sizes[i];
    }
    // Reversing the order of the classes must not change a single bit either.
    std::reverse(spectrum.begin(), spectrum.end());
    for (const uint32_t s : sizes)
        EXPECT_EQ(TypeCountSpread(spectrum, n).sd(s), spread.sd(s)) << s;
}

TEST(TypeCountSdTest, SizesInAnyOrderComeBackInTheirPlaces)
{
    // sds() works through the sizes smallest first; each result still goes
    // where its size was, repeats included.
    const std::vector<SpectrumClass> spectrum = {{1, 900, 0}, {2, 150, 0}, {7, 20, 0}, {40, 3, 0}};
    const uint32_t n = 900 + 2 * 150 + 7 * 20 + 40 * 3;
    // The sizes are out of order, with 3 appearing twice and n - 1 = 1459 among them.
    const std::vector<uint32_t> sizes = {1200, 3, 640, n - 1, 3, 75, 2};
    const TypeCountSpread spread(spectrum, n);
    for (const unsigned threads : {1u, 2u}) {
        const std::vector<double> sds = spread.sds(sizes, threads);
        ASSERT_EQ(sds.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i)
            EXPECT_EQ(sds[i], spread.sd(sizes[i])) << threads << " threads, s=" << sizes[i];
    }
}

} // namespace
} // namespace quorvel
