#pragma once

#include "analysis/records.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel {

// The dictionary `typeCounters`: one counter per type, keyed by the type as the
// token list interned it. Since type ids are dense and numbered in order of
// first appearance, the map is a plain array indexed by id.
class TypeDictionary
{
public:
    bool empty() const { return counters_.empty(); }
    std::size_t size() const { return counters_.size(); }
    bool contains(uint32_t type) const { return type < counters_.size(); }

    TypeCounter& operator[](uint32_t type) { return counters_[type]; }
    const TypeCounter& operator[](uint32_t type) const { return counters_[type]; }

    // Adds the counter of the next new type, whose id is size().
    TypeCounter& add(uint32_t type)
    {
        assert(type == counters_.size());
        (void)type;
        return counters_.emplace_back();
    }

    auto begin() const { return counters_.begin(); }
    auto end() const { return counters_.end(); }

    // Frees every counter.
    void clear() { counters_ = {}; }

private:
    std::vector<TypeCounter> counters_;
};

} // namespace quorvel
