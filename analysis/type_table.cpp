#include "type_table.h"

#include <cstring>

namespace quorvel {

namespace {
constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t h) {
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

uint32_t TypeTable::intern(std::u16string_view s)
{
    if ((size() + 1) * 2 > slots_.size())
        grow();
    const uint32_t hash = hashOf(s);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.idPlusOne == 0) {
            const auto id = static_cast<uint32_t>(size());
            chars_.insert(chars_.end(), s.begin(), s.end());
            starts_.push_back(chars_.size());
            slot = {hash, id + 1};
            return id;
        }
        if (slot.hash == hash && string(slot.idPlusOne - 1) == s)
            return slot.idPlusOne - 1;
    }
}

void TypeTable::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.idPlusOne == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].idPlusOne != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void TypeTable::clear()
{
    chars_ = {};
    starts_ = {0};
    slots_ = {};
}

} // namespace quorvel
