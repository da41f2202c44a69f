/*
 * Interns strings in a linear-probing hash table whose slot count is a power of two and at least
 * twice the type count. Each slot holds the hash, the id plus one, and where its string lies in
 * the shared chars_ buffer. starts_ marks where each id's string begins. internAll hashes batches
 * of up to 64 strings and prefetches their slots and characters before the lookups.
 */
#include "analysis/type_table.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace quorvel {

namespace {
constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t h)
{
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}
} // namespace

uint32_t TypeTable::hashOf(std::u16string_view s)
{
    // Four code units at a time; the length goes into the seed so that
    // strings that differ only by trailing zero units hash apart.
    uint64_t h = s.size() * kMul;
    const char16_t* p = s.data();
    std::size_t n = s.size();
    while (n >= 4) {
        uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        h = (h ^ chunk) * kMul;
        h ^= h >> 31;
        p += 4;
        n -= 4;
    }
    uint64_t tail = 0;
    if (n > 0)
        std::memcpy(&tail, p, n * sizeof(char16_t));
    return static_cast<uint32_t>(mix(h ^ tail));
}

uint32_t TypeTable::find(std::u16string_view s, uint32_t hash)
{
    const std::size_t mask = slots_.size() - 1;
    // The probe ends only at a match or an empty slot, and one always exists because reserveFor
    // keeps the table at most half full.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.idPlusOne == 0) {
            // Offsets and lengths are 32-bit, so the stored characters are capped at 2^32 - 1
            // units; the check runs before anything changes.
            if (chars_.size() + s.size() > std::numeric_limits<uint32_t>::max())
                throw std::length_error("Too many distinct tokens to hold.");
            const auto id = static_cast<uint32_t>(size());
            slot = {hash, id + 1, static_cast<uint32_t>(chars_.size()),
                    static_cast<uint32_t>(s.size())};
            chars_.insert(chars_.end(), s.begin(), s.end());
            starts_.push_back(chars_.size());
            return id;
        }
        if (slot.hash == hash && slot.length == s.size() &&
            std::u16string_view(chars_.data() + slot.offset, slot.length) == s)
            return slot.idPlusOne - 1;
    }
}

uint32_t TypeTable::intern(std::u16string_view s)
{
    reserveFor(1);
    return find(s, hashOf(s));
}

void TypeTable::internAll(std::span<const std::u16string_view> strings, uint32_t* ids)
{
    // Reserving for the whole batch up front keeps find() from growing the table mid-batch, so the
    // mask and the prefetched addresses stay those of the live slots.
    reserveFor(strings.size());
    if (slots_.size() * sizeof(Slot) <= kSlotsInCacheBytes) {
        // The slots fit the cache: fetching ahead would only add work.
        for (std::size_t i = 0; i < strings.size(); ++i)
            ids[i] = find(strings[i], hashOf(strings[i]));
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    constexpr std::size_t kMaxBatch = 64;
    uint32_t hashes[kMaxBatch];
    for (std::size_t first = 0; first < strings.size(); first += kMaxBatch) {
        const std::size_t n = std::min(kMaxBatch, strings.size() - first);
        for (std::size_t i = 0; i < n; ++i) {
            hashes[i] = hashOf(strings[first + i]);
            __builtin_prefetch(&slots_[hashes[i] & mask]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Slot& slot = slots_[hashes[i] & mask];
            if (slot.idPlusOne != 0)
                __builtin_prefetch(chars_.data() + slot.offset);
        }
        for (std::size_t i = 0; i < n; ++i)
            ids[first + i] = find(strings[first + i], hashes[i]);
    }
}

void TypeTable::reserveFor(std::size_t more)
{
    // Keeps at least twice as many slots as types: with 32 types and 64 slots, one more type gives
    // 66 > 64, so the table doubles to 128.
    while ((size() + more) * 2 > slots_.size())
        grow();
}

void TypeTable::grow()
{
    std::vector<Slot, HugePageAllocator<Slot>> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.idPlusOne == 0)
            continue;
        // Rehashes from the stored hash without reading the strings; the fresh table has no
        // removed slots, so the first empty slot in the probe is free.
        std::size_t i = slot.hash & mask;
        while (slots_[i].idPlusOne != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void TypeTable::clear()
{
    chars_ = {};
    // starts_ keeps its leading 0 so that size() gives 0 and string() can read starts_[id].
    starts_ = {0};
    slots_ = {};
}

} // namespace quorvel
