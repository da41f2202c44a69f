#pragma once

namespace quorvel::bench {

// CPU seconds all processes on the machine have used so far, summed over
// cores, plus the time the hypervisor took from this machine: the busy part
// of the first line of /proc/stat. 0 when it cannot be read.
double MachineBusySeconds();

} // namespace quorvel::bench
