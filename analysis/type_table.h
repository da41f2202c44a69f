#pragma once

#include "analysis/huge_page_allocator.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// Interns token strings: every distinct string (a type) is stored once and
// gets a dense id, in order of first appearance. Strings compare code unit by
// code unit, with no folding or normalisation; the empty string is a type too.
class TypeTable
{
public:
    // The id of `s`, adding it when it is new.
    uint32_t intern(std::u16string_view s);

    // The ids of several strings, as intern() one after the other would give
    // them. Looking a batch up together lets the table's memory be fetched for
    // all of them at once, which matters once the table outgrows the caches;
    // a table that fits them is searched one string at a time.
    void internAll(std::span<const std::u16string_view> strings, uint32_t* ids);

    // The size of the slots up to which they are taken to stay in the cache
    // (a core's second-level cache here, 1 MiB): about 32,000 types.
    static constexpr std::size_t kSlotsInCacheBytes = std::size_t{1} << 20;

    std::size_t size() const { return starts_.size() - 1; }
    std::u16string_view string(uint32_t id) const
    {
        return {chars_.data() + starts_[id], starts_[id + 1] - starts_[id]};
    }
    void clear();

private:
    // A slot also carries where its string lies, so that a lookup touches
    // the slot and the characters and nothing else.
    struct Slot
    {
        uint32_t hash = 0;
        uint32_t idPlusOne = 0; // 0 marks an empty slot
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    uint32_t find(std::u16string_view s, uint32_t hash);
    void reserveFor(std::size_t more);
    void grow();
    static uint32_t hashOf(std::u16string_view s);

    std::vector<char16_t, HugePageAllocator<char16_t>> chars_;
    std::vector<std::size_t, HugePageAllocator<std::size_t>> starts_{0};
    std::vector<Slot, HugePageAllocator<Slot>> slots_;
};

} // namespace quorvel
