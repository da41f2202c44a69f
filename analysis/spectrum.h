#pragma once

#include "analysis/records.h"
#include "analysis/type_dictionary.h"

#include <cstdint>
#include <vector>

namespace quorvel {

// The frequency spectrum of one model run, with its totals.
struct SpectrumData
{
    std::vector<SpectrumClass> classes; // ascending frequency
    uint32_t typeTotal = 0;             // V, the sum of types
    uint32_t tokenTotal = 0;            // N, the sum of frequency x types
};

// Condenses the per-type counters into the spectrum and frees them: `typeCounters`
// is empty afterwards.
SpectrumData BuildSpectrum(TypeDictionary& typeCounters);

} // namespace quorvel
