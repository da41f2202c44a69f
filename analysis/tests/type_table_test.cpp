#include "analysis/type_table.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// Looking strings up in batches gives the ids one-at-a-time lookups give,
// both while the table fits the cache and once it has outgrown it.
TEST(TypeTableTest, BatchesGiveTheIdsOfOneAtATimeAsTheTableGrows)
{
    // 200,000 tokens over 80,000 words: the slots pass the cache size early.
    std::mt19937 random(17);
    std::vector<std::u16string> words;
    for (int w = 0; w < 80000; ++w) {
        const std::string digits = std::to_string(w);
        std::u16string word = u"w";
        word.append(digits.begin(), digits.end());
        words.push_back(word);
    }
    words.push_back(u""); // the empty string is a type too
    std::vector<std::u16string_view> tokens;
    for (int t = 0; t < 200000; ++t)
        tokens.push_back(words[random() % (t < 1000 ? 50 : words.size())]);

    TypeTable oneAtATime;
    std::vector<uint32_t> expected;
    for (const std::u16string_view token : tokens)
        expected.push_back(oneAtATime.intern(token));
    ASSERT_GT(oneAtATime.size() * 2 * 16, TypeTable::kSlotsInCacheBytes)
        << "the table must outgrow the cache to test both ways";

    for (const std::size_t batch : {1u, 7u, 64u, 1000u}) {
        TypeTable batched;
        std::vector<uint32_t> ids(tokens.size());
        for (std::size_t first = 0; first < tokens.size(); first += batch) {
            const std::size_t n = std::min(batch, tokens.size() - first);
            batched.internAll(std::span(tokens).subspan(first, n), ids.data() + first);
        }
        EXPECT_EQ(ids, expected) << batch;
        ASSERT_EQ(batched.size(), oneAtATime.size());
        for (uint32_t id = 0; id < batched.size(); ++id)
            ASSERT_EQ(batched.string(id), oneAtATime.string(id)) << id;
    }
    // Ids are dense, in order of first appearance.
    uint32_t next = 0;
    for (const uint32_t id : expected) {
        ASSERT_LE(id, next);
        if (id == next)
            ++next;
    }
}

} // namespace
} // namespace quorvel
