/*
 * Turns per-type occurrence counts into a frequency spectrum. It tallies how many types share each
 * count and sums the tokens, frees the counters, then stores the classes sorted by frequency and
 * sums the types.
 */
#include "analysis/spectrum.h"

#include <algorithm>
#include <unordered_map>

namespace quorvel {

SpectrumData BuildSpectrum(TypeDictionary& typeCounters)
{
    SpectrumData result;
    std::unordered_map<uint32_t, uint32_t> typesWithFrequency;
    for (const TypeCounter& counter : typeCounters) {
        ++typesWithFrequency[counter.count];
        result.tokenTotal += counter.count;
    }
    typeCounters.clear();

    result.classes.resize(typesWithFrequency.size());
    std::size_t i = 0;
    for (const auto& [frequency, types] : typesWithFrequency) {
        result.classes[i].frequency = frequency;
        result.classes[i].types = types;
        ++i;
    }
    // The order of an unordered_map is unspecified, so the classes must be sorted. Frequencies are
    // unique keys, so the order is total. For example, counts {1,1,3} give classes (1,2),(3,1),
    // with N 5 and V 3.
    std::sort(
        result.classes.begin(), result.classes.end(),
        [](const SpectrumClass& a, const SpectrumClass& b) { return a.frequency < b.frequency; });
    for (const SpectrumClass& entry : result.classes)
        result.typeTotal += entry.types;
    return result;
}

} // namespace quorvel
