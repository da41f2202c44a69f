/*
 * Fills each token's typesSoFar and typesFromEnd in two passes over one dictionary. The forward
 * pass adds a counter per new type, counts its occurrences and flags it as not yet met backwards.
 * The backward pass counts a type when it first clears that flag, so it must run after the forward
 * pass.
 */
#include "analysis/type_counts.h"

#include <algorithm>
#include <cassert>

namespace quorvel {

namespace {

// Tokens counted between two looks at the cancel flag.
constexpr std::size_t kTokensBetweenPolls = std::size_t{1} << 16;

// Registers one occurrence of `type` and returns the running count.
uint32_t CountTypeForward(TypeDictionary& typeCounters, uint32_t type, uint32_t& running)
{
    // contains() only compares the id with the dictionary's size, so a new type must carry the
    // next id, as ids given in order of first appearance do.
    if (typeCounters.contains(type)) {
        ++typeCounters[type].count;
    } else {
        ++running;
        TypeCounter& counter = typeCounters.add(type);
        counter.count = 1;
        counter.notYetMetBackwards = true;
    }
    return running;
}

// Marks `type` as met by the backward pass and returns the running count.
uint32_t CountTypeBackward(TypeDictionary& typeCounters, uint32_t type, uint32_t& running)
{
    TypeCounter& counter = typeCounters[type];
    if (counter.notYetMetBackwards) {
        counter.notYetMetBackwards = false;
        ++running;
    }
    return running;
}

} // namespace

void countTypes(TokenList& tokens, TypeDictionary& typeCounters, CancelFlag cancel)
{
    assert(typeCounters.empty());
    const std::size_t N = tokens.size();
    std::span<TokenRecord> records = tokens.records();
    std::span<const uint32_t> types = tokens.typeIds();

    uint32_t running = 0;
    for (std::size_t block = 0; block < N; block += kTokensBetweenPolls) {
        cancel.throwIfRequested();
        const std::size_t end = std::min(N, block + kTokensBetweenPolls);
        for (std::size_t i = block; i < end; ++i)
            records[i].typesSoFar = CountTypeForward(typeCounters, types[i], running);
    }

    running = 0;
    for (std::size_t blockEnd = N; blockEnd > 0;) {
        cancel.throwIfRequested();
        // The min keeps the unsigned start from wrapping: with N = 70000 the blocks are [4464,
        // 70000), then [0, 4464).
        const std::size_t blockStart = blockEnd - std::min(blockEnd, kTokensBetweenPolls);
        for (std::size_t i = blockEnd; i-- > blockStart;)
            records[i].typesFromEnd = CountTypeBackward(typeCounters, types[i], running);
        blockEnd = blockStart;
    }
}

} // namespace quorvel
