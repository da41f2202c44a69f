#include "spectrum.h"

#include <algorithm>
#include <unordered_map>

namespace quorvel {

SpectrumData BuildSpectrum(TypeDictionary& Slovnik)
{
    SpectrumData result;
    std::unordered_map<uint32_t, uint32_t> typesWithFrequency;
    for (const TCardinal& counter : Slovnik) {
        ++typesWithFrequency[counter.H];
        result.TokenTotal += counter.H;
    }
    Slovnik.clear();

    result.Spectrum.resize(typesWithFrequency.size());
    std::size_t i = 0;
    for (const auto& [freq, poc] : typesWithFrequency) {
        result.Spectrum[i].Freq = freq;
        result.Spectrum[i].Poc = poc;
        ++i;
    }
    std::sort(result.Spectrum.begin(), result.Spectrum.end(),
              [](const TInData& a, const TInData& b) { return a.Freq < b.Freq; });
    for (const TInData& entry : result.Spectrum)
        result.TypeTotal += entry.Poc;
    return result;
}

} // namespace quorvel
