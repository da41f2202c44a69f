/*
 * Reads the current process's memory figures from /proc/self/status and resets its recorded peak
 * resident set through /proc/self/clear_refs.
 */
#include "bench/process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace quorvel::bench {

std::optional<uint64_t> StatusBytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The name must be followed directly by ':', so a field never matches a longer name that
        // it prefixes.
        if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':')
            continue;
        std::istringstream rest(line.substr(field.size() + 1));
        uint64_t value = 0;
        std::string unit;
        // Only kB figures count: "VmRSS:  1234 kB" gives 1263616, and any other unit or a missing
        // number gives nothing.
        if (rest >> value >> unit && unit == "kB")
            return value * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

bool ResetPeakResident()
{
    // Writing 5 to clear_refs resets the peak resident set size (Linux 4.0 on).
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5" << std::flush;
    return static_cast<bool>(clearRefs);
}

} // namespace quorvel::bench
