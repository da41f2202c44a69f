#include "segmentation.h"
#include "type_counts.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quorvel {
namespace {

struct CountCase
{
    const char* name;
    int format;
    std::u16string text;
    std::vector<uint32_t> TTRM;
    std::vector<uint32_t> TTRMrev;
    std::map<std::u16string, uint32_t> frequencies;
};

class TypeCountsTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(TypeCountsTest, CountsAndFrequencies)
{
    const CountCase& c = GetParam();
    TokenList txt;
    TypeDictionary Slovnik;
    Nasegmentuj(txt, c.text, c.format);
    Zmer(txt, Slovnik);

    std::vector<uint32_t> forward, backward;
    for (const TInformaceKeSlovu& r : txt.records()) {
        forward.push_back(r.TTRM);
        backward.push_back(r.TTRMrev);
    }
    EXPECT_EQ(forward, c.TTRM);
    EXPECT_EQ(backward, c.TTRMrev);

    std::map<std::u16string, uint32_t> frequencies;
    for (uint32_t type = 0; type < Slovnik.size(); ++type) {
        frequencies[std::u16string(txt.typeString(type))] = Slovnik[type].H;
        EXPECT_FALSE(Slovnik[type].JesteNebylRev);
    }
    EXPECT_EQ(frequencies, c.frequencies);
}

const CountCase kCases[] = {
    {"Mixed",
     SpaceDelimited,
     u"a b a c b",
     {1, 2, 2, 3, 3},
     {3, 3, 3, 2, 1},
     {{u"a", 2}, {u"b", 2}, {u"c", 1}}},
    {"SingleToken", SpaceDelimited, u"a", {1}, {1}, {{u"a", 1}}},
    {"AllEqual", SpaceDelimited, u"x x x x", {1, 1, 1, 1}, {1, 1, 1, 1}, {{u"x", 4}}},
    {"AllDistinct",
     SpaceDelimited,
     u"a b c d",
     {1, 2, 3, 4},
     {4, 3, 2, 1},
     {{u"a", 1}, {u"b", 1}, {u"c", 1}, {u"d", 1}}},
    {"EmptyStringsAreOneType",
     SpaceDelimited,
     u"a  b  ",
     {1, 2, 3, 3},
     {3, 2, 2, 1},
     {{u"a", 1}, {u"", 2}, {u"b", 1}}},
    {"CaseFoldedInStandardFormat",
     StandardText,
     u"The the THE",
     {1, 1, 1},
     {1, 1, 1},
     {{u"the", 3}}},
    {"CaseKeptInDelimitedFormat",
     SpaceDelimited,
     u"The the THE",
     {1, 2, 3},
     {3, 2, 1},
     {{u"The", 1}, {u"the", 1}, {u"THE", 1}}},
    {"EmptyText", StandardText, u"", {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, TypeCountsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvel
