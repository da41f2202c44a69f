#pragma once

#include <limits>

// The arithmetic that the results depend on bit for bit is carried in the
// x87 80-bit long double of g++ on x86-64; a long double of any other width
// would give other bits.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended type with a 64-bit significand");
