#pragma once

#include <cstdint>

namespace quorvel {

// Everything the analysis knows about one token. A plain record: each stage
// fills its own fields, the views read them. All fields start at zero.
struct TokenRecord
{
    uint32_t position = 0;     // first editor position of the token's span
    uint32_t length = 0;       // span length in editor positions
    uint32_t typesSoFar = 0;   // distinct types among tokens 0..i
    uint32_t typesFromEnd = 0; // distinct types among tokens i..N-1
    double difference = 0;     // typesSoFar minus the expected types of a sample of i+1 tokens
    double differenceBackwards =
        0;                      // typesFromEnd minus the expected types of a sample of N-i tokens
    double metric = 0;          // forward lag metric
    double metricBackwards = 0; // backward lag metric
};

// Per-type counter, alive between the counting stage and the model stage.
struct TypeCounter
{
    uint32_t count = 0;             // occurrences counted so far; in the end the frequency
    bool notYetMetBackwards = true; // not yet met by the backward pass
};

// One class of the frequency spectrum: types types occur exactly frequency times.
struct SpectrumClass
{
    uint32_t frequency = 0;
    uint32_t types = 0;
    double expectedAbsent = 0; // expected number of this class's types still absent from the sample
};

} // namespace quorvel
