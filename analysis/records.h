#pragma once

#include <cstdint>

namespace quorvel {

// Everything the analysis knows about one token. A plain record: each stage
// fills its own fields, the views read them. All fields start at zero.
struct TInformaceKeSlovu
{
    uint32_t Pos = 0;      // first editor position of the token's span
    uint32_t Delka = 0;    // span length in editor positions
    uint32_t TTRM = 0;     // distinct types among tokens 0..i
    uint32_t TTRMrev = 0;  // distinct types among tokens i..N-1
    double Diff = 0;       // TTRM minus the expected types of a sample of i+1 tokens
    double DiffRev = 0;    // TTRMrev minus the expected types of a sample of N-i tokens
    double Metrika = 0;    // forward lag metric
    double MetrikaRev = 0; // backward lag metric
};

// Per-type counter, alive between the counting stage and the model stage.
struct TCardinal
{
    uint32_t H = 0;            // occurrences counted so far; in the end the frequency
    bool JesteNebylRev = true; // not yet met by the backward pass
};

// One class of the frequency spectrum: Poc types occur exactly Freq times.
struct TInData
{
    uint32_t Freq = 0;
    uint32_t Poc = 0;
    double VTTR = 0; // expected number of this class's types still absent from the sample
};

} // namespace quorvel
