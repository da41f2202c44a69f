#include "type_counts.h"

#include <cassert>

namespace quorvel {

namespace {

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

void Zmer(TokenList& txt, TypeDictionary& Slovnik)
{
    assert(Slovnik.empty());
    const std::size_t N = txt.size();
    std::span<TInformaceKeSlovu> records = txt.records();
    std::span<const uint32_t> types = txt.typeIds();

    uint32_t running = 0;
    for (std::size_t i = 0; i < N; ++i)
        records[i].TTRM = CountTypeForward(Slovnik, types[i], running);

    running = 0;
    for (std::size_t i = N; i-- > 0;)
        records[i].TTRMrev = CountTypeBackward(Slovnik, types[i], running);
}

} // namespace quorvel
