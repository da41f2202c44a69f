/*
 * Guesses the byte order of unmarked UTF-16 by counting NUL bytes at even and odd offsets over a
 * bounded sample.
 */
#include "textio/unmarked_utf16.h"

#include <algorithm>
#include <cstddef>

namespace quorvel {

namespace {

constexpr std::size_t kSampleBytes = std::size_t{64} << 10;

// Whether `nuls` of `units` bytes is at least 40 %, and under 5 %.
bool manyOf(std::size_t nuls, std::size_t units)
{
    // Multiplies instead of dividing: with 10 units, 4 NULs give 400 >= 400, which counts as many.
    return nuls * 100 >= units * 40;
}
bool fewOf(std::size_t nuls, std::size_t units)
{
    return nuls * 100 < units * 5;
}

} // namespace

std::optional<std::endian> detectUnmarkedUtf16(std::string_view bytes)
{
    // Samples at most 64 KiB, in whole byte pairs. A 5-byte input gives 2 units, and its last byte
    // is ignored.
    const std::size_t units = std::min(bytes.size(), kSampleBytes) / 2;
    if (units == 0)
        return std::nullopt;
    std::size_t evenNuls = 0, oddNuls = 0;
    for (std::size_t i = 0; i < units; ++i) {
        evenNuls += bytes[2 * i] == '\0';
        oddNuls += bytes[2 * i + 1] == '\0';
    }
    if (manyOf(oddNuls, units) && fewOf(evenNuls, units))
        return std::endian::little;
    if (manyOf(evenNuls, units) && fewOf(oddNuls, units))
        return std::endian::big;
    return std::nullopt;
}

} // namespace quorvel
