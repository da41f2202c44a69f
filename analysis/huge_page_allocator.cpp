#include "analysis/huge_page_allocator.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace quorvel {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t mappedLength(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* AllocateHugePageBlock(std::size_t bytes)
{
    // Huge pages only back the 2 MiB-aligned part of a mapping, and the
    // system places a mapping whose length is not a multiple of 2 MiB
    // anywhere: map a huge page more than needed and trim it to whole
    // aligned huge pages, or the ends go page by page.
    const std::size_t length = mappedLength(bytes);
    void* p = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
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
    return aligned;
}

void FreeHugePageBlock(void* block, std::size_t bytes) noexcept
{
    munmap(block, mappedLength(bytes));
}

} // namespace quorvel
