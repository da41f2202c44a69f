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
        result.TokenTotal += counter.count;
    }
    typeCounters.clear();

    result.Spectrum.resize(typesWithFrequency.size());
    std::size_t i = 0;
    for (const auto& [freq, poc] : typesWithFrequency) {
        result.Spectrum[i].frequency = freq;
        result.Spectrum[i].types = poc;
        ++i;
    }
    std::sort(
        result.Spectrum.begin(), result.Spectrum.end(),
        [](const SpectrumClass& a, const SpectrumClass& b) { return a.frequency < b.frequency; });
    for (const SpectrumClass& entry : result.Spectrum)
        result.TypeTotal += entry.types;
    return result;
}

} // namespace quorvel
