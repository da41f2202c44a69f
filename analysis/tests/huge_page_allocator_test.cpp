#include "analysis/huge_page_allocator.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace quorvel {
namespace {

using BlockVector = std::vector<uint64_t, HugePageAllocator<uint64_t>>;

bool startsOnHugePage(const BlockVector& v)
{
    return reinterpret_cast<std::uintptr_t>(v.data()) % (std::size_t{2} << 20) == 0;
}

TEST(HugePageAllocatorTest, BlocksAreAlignedAndWhollyUsable)
{
    // Eight MiB of elements, so the array moves from the heap into blocks of
    // its own on the way; every block must start on a 2 MiB boundary, or the
    // system backs its first part with small pages.
    constexpr std::size_t kCount = std::size_t{1} << 20;
    BlockVector v;
    int blocks = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        const uint64_t* before = v.data();
        v.push_back(i * 7919);
        if (v.data() != before && v.capacity() * sizeof(uint64_t) >= kHugePageBlockBytes) {
            ++blocks;
            EXPECT_TRUE(startsOnHugePage(v)) << "capacity " << v.capacity();
        }
    }
    EXPECT_GE(blocks, 2);

    // A block whose size is no multiple of 2 MiB, filled up to its last byte.
    v.reserve(kCount * 4 / 3 + 1);
    EXPECT_TRUE(startsOnHugePage(v));
    v.resize(v.capacity(), 1);
    for (std::size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(v[i], i * 7919) << i;
    EXPECT_EQ(v.back(), 1u);
}

} // namespace
} // namespace quorvel
