#pragma once

#include "analysis/huge_page_allocator.h"
#include "analysis/records.h"
#include "analysis/type_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// The token list: tokens in text order, each its string (its type) and
// its record. A token refers to its interned type instead of holding a string
// of its own, which keeps a ten-million-token text small.
class TokenList
{
public:
    std::size_t size() const { return typeIds_.size(); }
    bool empty() const { return typeIds_.empty(); }

    // Whether tokens appended from now on get records. A list for the
    // lexical-diversity indices needs only the type ids, and leaving the
    // records out spares 40 bytes a token; records() is then empty.
    void keepTypeIdsOnly(bool only) { typeIdsOnly_ = only; }

    std::u16string_view string(std::size_t i) const { return types_.string(typeIds_[i]); }
    // Type ids are dense and numbered in order of first appearance.
    uint32_t typeOf(std::size_t i) const { return typeIds_[i]; }
    std::size_t typeCount() const { return types_.size(); }
    std::u16string_view typeString(uint32_t id) const { return types_.string(id); }

    TokenRecord& record(std::size_t i) { return records_[i]; }
    const TokenRecord& record(std::size_t i) const { return records_[i]; }
    std::span<TokenRecord> records() { return records_; }
    std::span<const TokenRecord> records() const { return records_; }
    std::span<const uint32_t> typeIds() const { return typeIds_; }

    // Appends a token with a fresh record carrying its span.
    void append(std::u16string_view s, uint32_t position, uint32_t length)
    {
        typeIds_.push_back(types_.intern(s));
        if (typeIdsOnly_)
            return;
        TokenRecord& r = records_.emplace_back();
        r.position = position;
        r.length = length;
    }

    // Appends several tokens at once; faster than one by one on large texts.
    void appendAll(std::span<const std::u16string_view> strings, const uint32_t* position,
                   const uint32_t* length)
    {
        const std::size_t first = typeIds_.size();
        typeIds_.resize(first + strings.size());
        types_.internAll(strings, typeIds_.data() + first);
        if (typeIdsOnly_)
            return;
        for (std::size_t i = 0; i < strings.size(); ++i) {
            TokenRecord& r = records_.emplace_back();
            r.position = position[i];
            r.length = length[i];
        }
    }

    void reserve(std::size_t n)
    {
        typeIds_.reserve(n);
        if (!typeIdsOnly_)
            records_.reserve(n);
    }

    // Removes every token and frees their records and strings.
    void clear()
    {
        typeIds_ = {};
        records_ = {};
        types_.clear();
    }

private:
    TypeTable types_;
    std::vector<uint32_t, HugePageAllocator<uint32_t>> typeIds_;
    std::vector<TokenRecord, HugePageAllocator<TokenRecord>> records_;
    bool typeIdsOnly_ = false;
};

} // namespace quorvel
