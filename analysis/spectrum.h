#pragma once

#include "records.h"
#include "type_dictionary.h"

#include <cstdint>
#include <vector>

namespace quorvel {

// The frequency spectrum of one model run, with its totals.
struct SpectrumData
{
    std::vector<TInData> Spectrum; // ascending Freq
    uint32_t TypeTotal = 0;        // V, the sum of Poc
    uint32_t TokenTotal = 0;       // N, the sum of Freq x Poc
};

// Condenses the per-type counters into the spectrum and frees them: `Slovnik`
// is empty afterwards.
SpectrumData BuildSpectrum(TypeDictionary& Slovnik);

} // namespace quorvel
