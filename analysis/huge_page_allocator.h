#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <sys/mman.h>

namespace quorvel {

// An allocator for the per-token arrays. Arrays of millions of records are
// mapped on their own and backed by transparent huge pages where the system
// offers them: touching fresh memory page by page costs more than filling it.
template <class T> class HugePageAllocator
{
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <class U> HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge)
            return std::allocator<T>().allocate(n);
        // Huge pages only back the 2 MiB-aligned part of a mapping, and the
        // system places a mapping whose length is not a multiple of 2 MiB
        // anywhere: map a huge page more than needed and trim it to whole
        // aligned huge pages, or the ends go page by page.
        const std::size_t length = mappedLength(bytes);
        void* p = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        char* const raw = static_cast<char*>(p);
        char* const aligned =
            raw + (kHugePage - reinterpret_cast<std::uintptr_t>(raw) % kHugePage) % kHugePage;
        if (aligned != raw)
            munmap(raw, static_cast<std::size_t>(aligned - raw));
        if (const std::size_t tail =
                static_cast<std::size_t>(raw + length + kHugePage - (aligned + length)))
            munmap(aligned + length, tail);
        madvise(aligned, length, MADV_HUGEPAGE); // advice only: without it, plain pages
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge)
            std::allocator<T>().deallocate(p, n);
        else
            munmap(p, mappedLength(bytes));
    }

    template <class U> bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }

private:
    static constexpr std::size_t kLarge = std::size_t{4} << 20;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    static std::size_t mappedLength(std::size_t bytes)
    {
        return (bytes + kHugePage - 1) / kHugePage * kHugePage;
    }
};

} // namespace quorvel
