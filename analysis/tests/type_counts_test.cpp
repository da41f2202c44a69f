/*
 * Runs one parameterised test per case. The text is segmented in its format and its types are
 * counted. Each token's typesSoFar and typesFromEnd must then match the expected lists, each
 * type's count must match the expected string-to-frequency map, and every type's
 * notYetMetBackwards flag must be false.
 */
#include "analysis/segmentation.h"
#include "analysis/type_counts.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quorvel {
namespace {

struct CountCase
{
    const char* name;
    InputFormat format;
    std::u16string text;
    std::vector<uint32_t> typesSoFar;
    std::vector<uint32_t> typesFromEnd;
    std::map<std::u16string, uint32_t> frequencies;
};

class TypeCountsTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(TypeCountsTest, CountsAndFrequencies)
{
    const CountCase& c = GetParam();
    TokenList tokens;
    TypeDictionary typeCounters;
    segment(tokens, c.text, c.format);
    countTypes(tokens, typeCounters);

    std::vector<uint32_t> forward, backward;
    for (const TokenRecord& r : tokens.records()) {
        forward.push_back(r.typesSoFar);
        backward.push_back(r.typesFromEnd);
    }
    EXPECT_EQ(forward, c.typesSoFar);
    EXPECT_EQ(backward, c.typesFromEnd);

    std::map<std::u16string, uint32_t> frequencies;
    for (uint32_t type = 0; type < typeCounters.size(); ++type) {
        // Types are keyed by their string, so the check does not depend on which ids the count
        // hands out.
        frequencies[std::u16string(tokens.typeString(type))] = typeCounters[type].count;
        EXPECT_FALSE(typeCounters[type].notYetMetBackwards);
    }
    EXPECT_EQ(frequencies, c.frequencies);
}

// In "a b a c b" the forward counts are the distinct types up to each token: 1 2 2 3 3. The
// backward counts are the distinct types from each token to the end: three from the first token,
// two from "c b", one from the last "b".
const CountCase kCases[] = {
    {"Mixed",
     InputFormat::SpaceDelimited,
     u"a b a c b",
     {1, 2, 2, 3, 3},
     {3, 3, 3, 2, 1},
     {{u"a", 2}, {u"b", 2}, {u"c", 1}}},
    {"SingleToken", InputFormat::SpaceDelimited, u"a", {1}, {1}, {{u"a", 1}}},
    {"AllEqual", InputFormat::SpaceDelimited, u"x x x x", {1, 1, 1, 1}, {1, 1, 1, 1}, {{u"x", 4}}},
    {"AllDistinct",
     InputFormat::SpaceDelimited,
     u"a b c d",
     {1, 2, 3, 4},
     {4, 3, 2, 1},
     {{u"a", 1}, {u"b", 1}, {u"c", 1}, {u"d", 1}}},
    {"EmptyStringsAreOneType",
     InputFormat::SpaceDelimited,
     u"a  b  ",
     {1, 2, 3, 3},
     {3, 2, 2, 1},
     {{u"a", 1}, {u"", 2}, {u"b", 1}}},
    {"CaseFoldedInStandardFormat",
     InputFormat::StandardText,
     u"The the THE",
     {1, 1, 1},
     {1, 1, 1},
     {{u"the", 3}}},
    {"CaseKeptInDelimitedFormat",
     InputFormat::SpaceDelimited,
     u"The the THE",
     {1, 2, 3},
     {3, 2, 1},
     {{u"The", 1}, {u"the", 1}, {u"THE", 1}}},
    {"EmptyText", InputFormat::StandardText, u"", {}, {}, {}},
};

// Each instance is named after its case, so case names must be plain identifiers, as gtest's
// naming rules require.
INSTANTIATE_TEST_SUITE_P(Texts, TypeCountsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvel
