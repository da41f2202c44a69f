#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel::bench {

// Made-up lowercase words of 2 to 10 Latin letters, one per frequency rank.
// Frequent ranks get short words and rare ranks long ones, roughly as in
// natural languages: rank r (from 1) has 2 + floor(log10 r) letters plus 0, 1
// or 2. The words are distinct by construction, with no lookup table.
class ZipfVocabulary
{
public:
    explicit ZipfVocabulary(uint32_t size);

    std::size_t size() const { return starts_.size() - 1; }
    std::u16string_view word(uint32_t rank0) const
    {
        return {letters_.data() + starts_[rank0], starts_[rank0 + 1] - starts_[rank0]};
    }

private:
    std::vector<char16_t> letters_;
    std::vector<uint32_t> starts_{0};
};

} // namespace quorvel::bench
