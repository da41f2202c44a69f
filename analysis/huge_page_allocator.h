#pragma once

#include <cstddef>
#include <memory>

namespace quorvel {

// Blocks of at least this many bytes are mapped on their own.
inline constexpr std::size_t kHugePageBlockBytes = std::size_t{4} << 20;

// A block of `bytes` (at least kHugePageBlockBytes) mapped on its own and
// backed by transparent huge pages where the system offers them. Throws
// std::bad_alloc when the system has no room.
void* AllocateHugePageBlock(std::size_t bytes);
// Gives back a block from AllocateHugePageBlock of the same size.
void FreeHugePageBlock(void* block, std::size_t bytes) noexcept;

// An allocator for the per-token arrays. Arrays of millions of records get
// blocks of their own backed by huge pages: touching fresh memory page by
// page costs more than filling it. Small arrays come from the heap.
template <class T> class HugePageAllocator
{
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) < kHugePageBlockBytes)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(AllocateHugePageBlock(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kHugePageBlockBytes)
            std::allocator<T>().deallocate(p, n);
        else
            FreeHugePageBlock(p, n * sizeof(T));
    }

    template <class U> bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};

} // namespace quorvel
