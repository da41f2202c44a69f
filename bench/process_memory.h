#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel::bench {

// A "Vm..." figure of /proc/self/status in bytes (VmRSS, VmHWM, ...), or
// nothing when the line is not there.
std::optional<uint64_t> StatusBytes(std::string_view field);

// Lowers the recorded peak resident set (VmHWM) to the current resident set,
// so that a later peak shows only what came after. False when the kernel does
// not allow it.
bool ResetPeakResident();

} // namespace quorvel::bench
