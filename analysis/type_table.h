#pragma once

#include <cstddef>
#include <cstdint>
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

    std::size_t size() const { return starts_.size() - 1; }
    std::u16string_view string(uint32_t id) const
    {
        return {chars_.data() + starts_[id], starts_[id + 1] - starts_[id]};
    }
    void clear();

private:
    struct Slot
    {
        uint32_t hash = 0;
        uint32_t idPlusOne = 0; // 0 marks an empty slot
    };

    void grow();
    static uint32_t hashOf(std::u16string_view s);

    std::vector<char16_t> chars_;
    std::vector<std::size_t> starts_{0};
    std::vector<Slot> slots_;
};

} // namespace quorvel
