#include "bench/zipf_vocabulary.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel::bench {

namespace {

constexpr int kMinLetters = 2;
constexpr int kMaxLetters = 10;
// Coprime to 26, so r -> (r * kSpread + kOffset) mod 26^L permutes the words
// of L letters. r * kSpread + kOffset fits in 64 bits for every rank below kMaxSize.
constexpr uint64_t kSpread = 738'219'177'451ull;
constexpr uint64_t kOffset = 95'428'956'661'682ull;
constexpr uint32_t kMaxSize = 20'000'000;

uint64_t powerOf26(int n)
{
    uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 26;
    return p;
}

int decimalDigits(uint32_t r)
{
    int d = 1;
    for (; r >= 10; r /= 10)
        ++d;
    return d;
}

// A cheap, fixed hash of the rank that picks the 0, 1 or 2 extra letters.
int extraLetters(uint32_t r)
{
    uint64_t h = r * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<int>(h % 3);
}

// The word of rank r (from 1) has fewer than 10^(L-1) <= 26^L rivals of the
// same length L, all with smaller ranks, so the permutation keeps it unique.
int lettersOf(uint32_t r)
{
    return std::clamp(kMinLetters + decimalDigits(r) - 1 + extraLetters(r), kMinLetters,
                      kMaxLetters);
}

} // namespace

ZipfVocabulary::ZipfVocabulary(uint32_t size)
{
    if (size > kMaxSize)
        throw std::invalid_argument("The made-up vocabulary holds 20,000,000 words at most.");
    starts_.reserve(std::size_t{size} + 1);
    letters_.reserve(std::size_t{size} * 8);
    for (uint32_t r = 1; r <= size; ++r) {
        const int L = lettersOf(r);
        uint64_t code = (r * kSpread + kOffset) % powerOf26(L);
        for (int i = 0; i < L; ++i, code /= 26)
            letters_.push_back(static_cast<char16_t>(u'a' + code % 26));
        starts_.push_back(static_cast<uint32_t>(letters_.size()));
    }
}

} // namespace quorvel::bench
