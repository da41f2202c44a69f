#pragma once

#include "analysis/records.h"

#include <cstdint>
#include <span>

namespace quorvel::testing {

// The standard deviation of the number of types in a sample of s of the N
// tokens of a text with this frequency spectrum, by the plain formula in
// quadruple precision: a reference for texts too long to enumerate.
long double quadrupleSd(std::span<const SpectrumClass> spectrum, uint32_t n, uint32_t s);

} // namespace quorvel::testing
