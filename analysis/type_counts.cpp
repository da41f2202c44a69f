#include "type_counts.h"

#include <algorithm>
#include <cassert>

namespace quorvel {

namespace {

// Tokens counted between two looks at the cancel flag.
constexpr std::size_t kTokensBetweenPolls = std::size_t{1} << 16;

// Registers one occurrence of `type` and returns the running count.
uint32_t CountTypeForward(TypeDictionary& Slovnik, uint32_t type, uint32_t& running)
{
    if (Slovnik.contains(type)) {
        ++Slovnik[type].H;
    } else {
        ++running;
        TCardinal& counter = Slovnik.add(type);
        counter.H = 1;
        counter.JesteNebylRev = true;
    }
    return running;
}

// Marks `type` as met by the backward pass and returns the running count.
uint32_t CountTypeBackward(TypeDictionary& Slovnik, uint32_t type, uint32_t& running)
{
    TCardinal& counter = Slovnik[type];
    if (counter.JesteNebylRev) {
        counter.JesteNebylRev = false;
        ++running;
    }
    return running;
}

} // namespace

void Zmer(TokenList& txt, TypeDictionary& Slovnik, CancelFlag cancel)
{
    assert(Slovnik.empty());
    const std::size_t N = txt.size();
    std::span<TInformaceKeSlovu> records = txt.records();
    std::span<const uint32_t> types = txt.typeIds();

    uint32_t running = 0;
    for (std::size_t block = 0; block < N; block += kTokensBetweenPolls) {
        cancel.throwIfRequested();
        const std::size_t end = std::min(N, block + kTokensBetweenPolls);
        for (std::size_t i = block; i < end; ++i)
            records[i].TTRM = CountTypeForward(Slovnik, types[i], running);
    }

    running = 0;
    for (std::size_t blockEnd = N; blockEnd > 0;) {
        cancel.throwIfRequested();
        const std::size_t blockStart = blockEnd - std::min(blockEnd, kTokensBetweenPolls);
        for (std::size_t i = blockEnd; i-- > blockStart;)
            records[i].TTRMrev = CountTypeBackward(Slovnik, types[i], running);
        blockEnd = blockStart;
    }
}

} // namespace quorvel
