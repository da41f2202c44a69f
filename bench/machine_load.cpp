/*
 * Reads the first eight counters of the summed cpu line, in clock ticks, and converts the busy
 * ones to seconds.
 */
#include "bench/machine_load.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace quorvel::bench {

double MachineBusySeconds()
{
    std::ifstream stat("/proc/stat");
    std::string cpu;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                       steal = 0;
    if (!(stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) ||
        cpu != "cpu")
        return 0;
    // Idle and iowait are left out.
    const unsigned long long busy = user + nice + system + irq + softirq + steal;
    return static_cast<double>(busy) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace quorvel::bench
