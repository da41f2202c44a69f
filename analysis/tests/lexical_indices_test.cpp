#include "analysis/analysis.h"
#include "analysis/lexical_indices.h"
#include "analysis/segmentation.h"
#include "analysis/tests/test_texts.h"
#include "textio/read_text_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {
namespace {

using testing::RandomText;

TokenList tokensOf(std::u16string_view text, InputFormat format = InputFormat::SpaceDelimited)
{
    TokenList tokens;
    segment(tokens, text, format);
    return tokens;
}

LexicalIndices indicesOf(std::u16string_view text, const IndexParameters& parameters = {},
                         InputFormat format = InputFormat::SpaceDelimited)
{
    return ComputeLexicalIndices(tokensOf(text, format), parameters);
}

// "a b a c b a d a": a 4 times, b twice, c and d once. N = 8, V = 4, V1 = 2,
// V2 = 1, sum m^2 V_m = 16 + 4 + 1 + 1 = 22, and ln N = 3 ln 2, ln V = 2 ln 2.
TEST(LexicalIndicesTest, WholeTextIndicesOfAHandText)
{
    const LexicalIndices x = indicesOf(u"a b a c b a d a");
    EXPECT_EQ(x.N, 8u);
    EXPECT_EQ(x.V, 4u);
    EXPECT_EQ(x.V1, 2u);
    EXPECT_EQ(x.V2, 1u);
    const double ln2 = std::log(2.0);
    // Exact in binary, so exact here too.
    EXPECT_EQ(x.TTR, 0.5);
    EXPECT_EQ(x.CTTR, 1.0);                    // 4 / sqrt(16)
    EXPECT_EQ(x.YuleK, 2187.5);                // 10^4 (22 - 8) / 64
    EXPECT_EQ(x.SimpsonD, 0.25);               // (4 * 3 + 2 * 1) / (8 * 7)
    EXPECT_DOUBLE_EQ(*x.RTTR, std::sqrt(2.0)); // 4 / sqrt(8)
    EXPECT_DOUBLE_EQ(*x.Herdan, 2.0 / 3);
    EXPECT_DOUBLE_EQ(*x.Summer, std::log(2 * ln2) / std::log(3 * ln2));
    EXPECT_DOUBLE_EQ(*x.Dugast, 9 * ln2); // (3 ln 2)^2 / ln 2
    EXPECT_DOUBLE_EQ(*x.Maas, 1 / (9 * ln2));
    EXPECT_DOUBLE_EQ(*x.YuleI, 8.0 / 9);               // 16 / (22 - 4)
    EXPECT_DOUBLE_EQ(*x.HerdanVm, std::sqrt(6.0) / 8); // sqrt(22 / 64 - 1 / 4)
}

TEST(LexicalIndicesTest, MovingAverageTtr)
{
    // one one two one one two one:
    // W = 2: 1/2 1 1 1/2 1 1, mean 5/6;
    // W = 3: every window holds both types, 2/3;
    // W = 4: likewise, 2/4;
    // W = 7: the whole text, 2/7; W = 1: every window 1/1.
    const struct
    {
        uint32_t window;
        double expected;
    } cases[] = {{2, 5.0 / 6}, {3, 2.0 / 3}, {4, 1.0 / 2}, {7, 2.0 / 7}, {1, 1.0}};
    for (const auto& c : cases) {
        const LexicalIndices x = indicesOf(u"one one two one one two one", {.window = c.window});
        ASSERT_TRUE(x.MATTR) << c.window;
        EXPECT_DOUBLE_EQ(*x.MATTR, c.expected) << c.window;
    }
}

TEST(LexicalIndicesTest, MeanSegmentalTtr)
{
    // apple orange | apple orange | pear pear | apple orange: 1 1 1/2 1, mean 0.875;
    // apple orange apple | orange pear pear | (apple orange left out): 2/3 2/3;
    // apple orange apple orange | pear pear apple orange: 2/4 3/4, mean 0.625;
    // apple orange apple orange pear | (3 left out): 3/5;
    // the whole text: 3/8; single tokens: 1.
    const struct
    {
        uint32_t segment;
        double expected;
    } cases[] = {{2, 0.875}, {3, 2.0 / 3}, {4, 0.625}, {5, 3.0 / 5}, {8, 3.0 / 8}, {1, 1.0}};
    for (const auto& c : cases) {
        const LexicalIndices x =
            indicesOf(u"apple orange apple orange pear pear apple orange", {.segment = c.segment});
        ASSERT_TRUE(x.MSTTR) << c.segment;
        EXPECT_DOUBLE_EQ(*x.MSTTR, c.expected) << c.segment;
    }
}

// The mean TTR of the windows and of the segments, each window or segment
// counted afresh, on a longer text.
TEST(LexicalIndicesTest, MovingAndSegmentalMeansMatchACountOfEachPart)
{
    const TokenList tokens = tokensOf(RandomText(17, 600, 80), InputFormat::StandardText);
    const std::size_t n = tokens.size();
    const auto meanTtr = [&](uint32_t length, std::size_t stride) {
        double sum = 0;
        std::size_t parts = 0;
        for (std::size_t start = 0; start + length <= n; start += stride, ++parts) {
            std::set<uint32_t> types;
            for (std::size_t i = start; i < start + length; ++i)
                types.insert(tokens.typeOf(i));
            sum += static_cast<double>(types.size()) / length;
        }
        return sum / static_cast<double>(parts);
    };
    for (const uint32_t length : {1u, 7u, 50u, 333u, 600u}) {
        const LexicalIndices x =
            ComputeLexicalIndices(tokens, {.window = length, .segment = length});
        ASSERT_TRUE(x.MATTR && x.MSTTR) << length;
        EXPECT_NEAR(*x.MATTR, meanTtr(length, 1), 1e-12) << length;
        EXPECT_NEAR(*x.MSTTR, meanTtr(length, length), 1e-12) << length;
    }
}

TEST(LexicalIndicesTest, Mtld)
{
    const struct
    {
        const char* what;
        std::u16string_view text;
        double threshold;
        double expected;
    } cases[] = {
        // The TTR never leaves 1: no factor either way, MTLD = N.
        {"all distinct", u"a b c d e f g h i j", 0.72, 10},
        {"all distinct, high threshold", u"a b c d e f g h i j", 0.99, 10},
        {"one token", u"a", 0.5, 1},
        // Forwards: a a (1/2, a factor) | b c b d, TTR 3/4, (1 - 3/4) / 0.5 =
        // 0.5 of a factor: 6 / 1.5 = 4. Backwards: d b c b a a ends at 4/6,
        // (1 - 2/3) / 0.5 = 2/3 of a factor: 6 / (2/3) = 9. MTLD = (4 + 9) / 2,
        // not 6 over the mean factor count.
        {"factor and partial", u"a a b c b d", 0.5, 6.5},
        // 18 distinct, 7 more a, then s: 26 tokens. Forwards the TTR comes
        // down to 18/25 = 0.72 at the 25th token, a factor; s is a partial
        // of TTR 1, no factor: 26 / 1. Backwards: s a a (2/3), a a, a a are
        // three factors; a r q ... b a ends at 18/19, (1/19) / 0.28 of a factor.
        {"TTR equal to the threshold", u"a b c d e f g h i j k l m n o p q r a a a a a a a s", 0.72,
         (26 + 26 / (3 + (1.0 / 19) / 0.28)) / 2},
    };
    for (const auto& c : cases) {
        const LexicalIndices x = indicesOf(c.text, {.threshold = c.threshold});
        ASSERT_TRUE(x.MTLD) << c.what;
        EXPECT_DOUBLE_EQ(*x.MTLD, c.expected) << c.what;
    }
}

// C(n, k) exactly; C(100, 50) is about 10^29.
__int128 binomial(uint32_t n, uint32_t k)
{
    if (k > n)
        return 0;
    __int128 c = 1;
    for (uint32_t i = 1; i <= k; ++i)
        c = c * (n - k + i) / i; // exact: c * (n - k + i) is i C(n - k + i, i)
    return c;
}

// E(D) = sum over the types of 1 - C(N - f, D) / C(N, D), as one exact
// fraction, then its nearest double (up to the rounding of the division).
double exactExpectedTypes(const TokenList& tokens, uint32_t D)
{
    std::vector<uint32_t> frequency(tokens.typeCount(), 0);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        ++frequency[tokens.typeOf(i)];
    const auto N = static_cast<uint32_t>(tokens.size());
    const __int128 all = binomial(N, D);
    __int128 numerator = 0;
    for (const uint32_t f : frequency)
        numerator += all - binomial(N - f, D);
    return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(all));
}

// The model starts every E from V and subtracts a term per spectrum class, so
// its rounding is of the order of an ulp of V, whatever the size of E: E(1)
// comes out 2e-15 below 1 in a text of 27 types.
TEST(LexicalIndicesTest, HddAgainstExactFractions)
{
    const std::u16string texts[] = {u"a b a c b a d a", RandomText(3, 60, 15),
                                    RandomText(5, 97, 40)};
    for (const std::u16string& text : texts) {
        const TokenList tokens = tokensOf(text, InputFormat::StandardText);
        const auto N = static_cast<uint32_t>(tokens.size());
        const auto V = static_cast<double>(tokens.typeCount());
        const double tolerance = 8 * (std::nextafter(V, 2 * V) - V);
        for (uint32_t D = 1; D < N; ++D) {
            const LexicalIndices x = ComputeLexicalIndices(tokens, {.draws = D});
            ASSERT_TRUE(x.EV_draws && x.HDD) << N << " tokens, D = " << D;
            const double exact = exactExpectedTypes(tokens, D);
            EXPECT_NEAR(*x.EV_draws, exact, tolerance) << N << " tokens, D = " << D;
            EXPECT_NEAR(*x.HDD, exact / D, tolerance / D) << N << " tokens, D = " << D;
        }
    }
}

// E(D) lies in [1, D], and HD-D in [1 / D, 1], whatever the model's rounding;
// drawing every token draws every type. Hand-worked: in "a b a c" (N = 4,
// V = 3), E(2) = 3 - (C(2,2) + 2 C(3,2)) / C(4,2) = 11/6, E(3) = 3 - 2 C(3,3) / C(4,3) = 5/2.
TEST(LexicalIndicesTest, ExpectedTypesStayInTheirRange)
{
    const struct
    {
        const char* what;
        std::u16string_view text;
        uint32_t draws;
        double expectedTypes;
        double hdd;
    } cases[] = {
        {"one of one token", u"word", 1, 1, 1},
        {"one token drawn", u"a b a c", 1, 1, 1},
        {"two tokens drawn", u"a b a c", 2, 11.0 / 6, 11.0 / 12},
        {"three tokens drawn", u"a b a c", 3, 2.5, 2.5 / 3},
        {"every token drawn", u"a b a c", 4, 3, 0.75},
        {"every token of one type drawn", u"la la la", 3, 1, 1.0 / 3},
        {"every token of distinct types drawn", u"a b c d e", 5, 5, 1},
    };
    for (const auto& c : cases) {
        const LexicalIndices x = indicesOf(c.text, {.draws = c.draws});
        ASSERT_TRUE(x.EV_draws && x.HDD) << c.what;
        EXPECT_DOUBLE_EQ(*x.EV_draws, c.expectedTypes) << c.what;
        EXPECT_DOUBLE_EQ(*x.HDD, c.hdd) << c.what;
    }

    // Texts where every E(D) is D or next to it: all distinct, or nearly so,
    // at every draw count, and longer texts at their smallest.
    const std::u16string texts[] = {u"a b c d e f g h i j k l m n o p q r s t u v w x y z",
                                    u"a b c d e f g h i j k l m n o p q r s t u v w x y z a",
                                    RandomText(9, 3000, 2500), RandomText(10, 20000, 900)};
    for (const std::u16string& text : texts) {
        const TokenList tokens = tokensOf(text, InputFormat::StandardText);
        const auto N = static_cast<uint32_t>(tokens.size());
        for (uint32_t D = 1; D <= std::min<uint32_t>(N, 300); ++D) {
            const LexicalIndices x = ComputeLexicalIndices(tokens, {.draws = D});
            ASSERT_TRUE(x.EV_draws && x.HDD) << N << " tokens, D = " << D;
            EXPECT_GE(*x.EV_draws, 1.0) << N << " tokens, D = " << D;
            EXPECT_LE(*x.EV_draws, D) << N << " tokens, D = " << D;
            EXPECT_LE(*x.HDD, 1.0) << N << " tokens, D = " << D;
        }
    }
}

// The model's rounding gives E(1) = 1.0000000000001563 in Genesis: HD-D with
// one draw is still exactly 1. All 38,566 tokens drawn give its 2,449 types
// (counted apart from the program, as runs of ASCII letters).
TEST(LexicalIndicesTest, GenesisAtOneDrawAndAtEveryToken)
{
    const TokenList tokens =
        tokensOf(readTextFile(QUORVEL_DATA_DIR "/genesis-kjv.txt"), InputFormat::StandardText);
    ASSERT_EQ(tokens.size(), 38566u);
    ASSERT_EQ(tokens.typeCount(), 2449u);
    const LexicalIndices one = ComputeLexicalIndices(tokens, {.draws = 1});
    EXPECT_EQ(one.EV_draws, 1.0);
    EXPECT_EQ(one.HDD, 1.0);
    const LexicalIndices all = ComputeLexicalIndices(tokens, {.draws = 38566});
    EXPECT_EQ(all.EV_draws, 2449.0);
    EXPECT_EQ(all.HDD, 2449.0 / 38566);
    EXPECT_FALSE(ComputeLexicalIndices(tokens, {.draws = 38567}).HDD);
}

TEST(LexicalIndicesTest, ExpectedTypesAreTheFullModelsBitForBit)
{
    // Sizes and draws across the model's block (16) and chunk (4096) edges;
    // the longest text is split between threads by the model. The model's
    // E(D), held in [1, D], is what EV_draws shows.
    const struct
    {
        uint32_t seed;
        std::size_t tokens, vocabulary;
        unsigned threads;
    } texts[] = {
        {1, 2, 2, 1}, {2, 50, 20, 1}, {3, 300, 120, 1}, {4, 9000, 900, 1}, {5, 60000, 6000, 2}};
    for (const auto& t : texts) {
        Analysis analysis;
        analysis.setThreads(t.threads);
        analysis.segment(RandomText(t.seed, t.tokens, t.vocabulary), InputFormat::StandardText);
        analysis.countTypes();
        analysis.computeModel();
        const auto N = static_cast<uint32_t>(analysis.tokens().size());
        for (const uint32_t D : {1u, 2u, 17u, 42u, 4097u, N - 1}) {
            if (D >= N)
                continue;
            const LexicalIndices x = ComputeLexicalIndices(analysis.tokens(), {.draws = D});
            ASSERT_TRUE(x.EV_draws) << N << " tokens, D = " << D;
            const double model =
                std::clamp(analysis.expected()[D - 1], 1.0, static_cast<double>(D));
            EXPECT_EQ(std::bit_cast<uint64_t>(*x.EV_draws), std::bit_cast<uint64_t>(model))
                << N << " tokens, D = " << D;
        }
    }
}

TEST(LexicalIndicesTest, UndefinedValuesAreEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const IndexParameters small{.window = 2, .segment = 2, .threshold = 0.72, .draws = 2};
    const struct
    {
        const char* what;
        std::u16string_view text;
        IndexParameters parameters;
        std::set<std::string_view> empty;
    } cases[] = {
        {"no tokens",
         u"",
         small,
         {"TTR", "RTTR", "CTTR", "Herdan", "Summer", "Dugast", "Maas", "YuleK", "YuleI", "SimpsonD",
          "HerdanVm", "MSTTR", "MATTR", "MTLD", "HDD", "EV_draws"}},
        // ln N = 0; ln V = 0; V = N; all hapaxes; N - 1 = 0.
        {"one token",
         u"word",
         {.window = 1, .segment = 1, .draws = 1},
         {"Herdan", "Summer", "Dugast", "Maas", "YuleI", "SimpsonD"}},
        {"one type", u"la la la la", small, {"Summer"}},
        {"all distinct", u"a b c d e", small, {"Dugast", "YuleI"}},
        {"everything defined", u"a b a c", small, {}},
        {"window, segment and draws as long as they may be",
         u"a b a c",
         {.window = 4, .segment = 4, .draws = 3},
         {}},
        {"window longer than the text",
         u"a b a c",
         {.window = 5, .segment = 2, .draws = 2},
         {"MATTR"}},
        {"segment longer than the text",
         u"a b a c",
         {.window = 2, .segment = 5, .draws = 2},
         {"MSTTR"}},
        {"draws as many as the tokens", u"a b a c", {.window = 2, .segment = 2, .draws = 4}, {}},
        {"draws more than the tokens",
         u"a b a c",
         {.window = 2, .segment = 2, .draws = 9},
         {"HDD", "EV_draws"}},
        {"window of 0", u"a b a c", {.window = 0, .segment = 2, .draws = 2}, {"MATTR"}},
        {"segment of 0", u"a b a c", {.window = 2, .segment = 0, .draws = 2}, {"MSTTR"}},
        {"no draws", u"a b a c", {.window = 2, .segment = 2, .draws = 0}, {"HDD", "EV_draws"}},
        {"threshold 1",
         u"a b a c",
         {.window = 2, .segment = 2, .threshold = 1, .draws = 2},
         {"MTLD"}},
        {"threshold 0",
         u"a b a c",
         {.window = 2, .segment = 2, .threshold = 0, .draws = 2},
         {"MTLD"}},
        {"threshold below 0",
         u"a b a c",
         {.window = 2, .segment = 2, .threshold = -0.5, .draws = 2},
         {"MTLD"}},
        {"threshold above 1",
         u"a b a c",
         {.window = 2, .segment = 2, .threshold = 1.5, .draws = 2},
         {"MTLD"}},
        {"threshold NaN",
         u"a b a c",
         {.window = 2, .segment = 2, .threshold = nan, .draws = 2},
         {"MTLD"}},
    };
    for (const auto& c : cases) {
        const auto values = IndexValues(indicesOf(c.text, c.parameters));
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::string_view name = kIndexColumns[k + 1];
            if (k < 4) {
                EXPECT_TRUE(values[k]) << c.what << ": " << name; // the counts
                continue;
            }
            EXPECT_EQ(!values[k], c.empty.contains(name)) << c.what << ": " << name;
            if (values[k]) {
                EXPECT_TRUE(std::isfinite(*values[k])) << c.what << ": " << name;
            }
        }
    }
}

// The value under the root is 0 in exact arithmetic whenever every type is
// equally frequent; rounding must not turn it into a small number or an
// empty value.
TEST(LexicalIndicesTest, HerdanVmIsExactlyZeroForEquallyFrequentTypes)
{
    std::u16string distinct;
    for (char16_t a = u'a'; a <= u'z'; ++a)
        for (char16_t b = u'a'; b <= u'z'; ++b) {
            distinct += std::u16string{a, b, u' '};
            const LexicalIndices x = indicesOf(distinct);
            ASSERT_TRUE(x.HerdanVm) << x.N;
            EXPECT_EQ(*x.HerdanVm, 0.0) << x.N;
        }
    for (const std::u16string_view text : {u"x x x", u"a b c a b c", u"p q q p r r s s"}) {
        const LexicalIndices x = indicesOf(text);
        ASSERT_TRUE(x.HerdanVm);
        EXPECT_EQ(*x.HerdanVm, 0.0);
    }
}

TEST(LexicalIndicesTest, IndexValuesFollowTheColumns)
{
    const LexicalIndices x{.N = 1,
                           .V = 2,
                           .V1 = 3,
                           .V2 = 4,
                           .TTR = 5,
                           .RTTR = 6,
                           .CTTR = 7,
                           .Herdan = 8,
                           .Summer = 9,
                           .Dugast = 10,
                           .Maas = 11,
                           .YuleK = 12,
                           .YuleI = 13,
                           .SimpsonD = 14,
                           .HerdanVm = 15,
                           .MSTTR = 16,
                           .MATTR = 17,
                           .MTLD = 18,
                           .HDD = 19,
                           .EV_draws = {}};
    const auto values = IndexValues(x);
    for (std::size_t k = 0; k + 1 < values.size(); ++k)
        EXPECT_EQ(values[k], static_cast<double>(k + 1)) << kIndexColumns[k + 1];
    EXPECT_FALSE(values.back());
    EXPECT_EQ(kIndexColumns.back(), "EV_draws");
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

// A token list that keeps only the type ids gives the same ids and indices
// as a full one, without records.
TEST(LexicalIndicesTest, ATypeIdListGivesTheSameIndices)
{
    std::u16string text;
    for (int i = 0; i < 5000; ++i) {
        text += u"w";
        text += static_cast<char16_t>(u'a' + (i * i) % 23);
        text += static_cast<char16_t>(u'a' + i % 7);
        text += i % 9 == 8 ? u"\r\n" : u" ";
    }
    for (const InputFormat format :
         {InputFormat::StandardText, InputFormat::SpaceDelimited, InputFormat::UnicodeWords}) {
        TokenList full, idsOnly;
        idsOnly.keepTypeIdsOnly(true);
        segment(full, text, format);
        segment(idsOnly, text, format);
        ASSERT_EQ(idsOnly.size(), full.size()) << static_cast<int>(format);
        EXPECT_TRUE(idsOnly.records().empty());
        EXPECT_TRUE(std::equal(full.typeIds().begin(), full.typeIds().end(),
                               idsOnly.typeIds().begin(), idsOnly.typeIds().end()));
        const IndexParameters p;
        EXPECT_EQ(IndexValues(ComputeLexicalIndices(idsOnly, p)),
                  IndexValues(ComputeLexicalIndices(full, p)));
    }
}

} // namespace
} // namespace quorvel
