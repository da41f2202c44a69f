#pragma once

#include "analysis/cancellation.h"
#include "analysis/huge_page_allocator.h"
#include "analysis/lag_kernels.h"
#include "analysis/metric_ranges.h"
#include "analysis/records.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// A run is split into parts of at least this many window steps (tokens times
// lag), one part per thread: below it, starting a thread costs more than it saves.
inline constexpr uint64_t kMinLagStepsPerThread = uint64_t{1} << 20;

// A token's metrics from before a run.
struct SavedMetrics
{
    double metric;
    double metricBackwards;
};

// Room for every token's old metrics while a run overwrites them, so that a
// cancelled run can put them back. Kept from one run to the next, it spares
// each run fresh memory, whose first touch costs more than the saving itself.
// A copy starts empty: what it holds matters only during a run.
class MetricsBackup
{
public:
    MetricsBackup() = default;
    MetricsBackup(const MetricsBackup&) {}
    MetricsBackup& operator=(const MetricsBackup&) { return *this; }
    MetricsBackup(MetricsBackup&&) = default;
    MetricsBackup& operator=(MetricsBackup&&) = default;

    // Room for `tokens` entries; the contents are unspecified.
    SavedMetrics* room(std::size_t tokens)
    {
        if (saved_.size() < tokens)
            saved_.resize(tokens);
        return saved_.data();
    }
    void release() { saved_ = {}; }

private:
    std::vector<SavedMetrics, HugePageAllocator<SavedMetrics>> saved_;
};

// Resets the ranges, then gives every token its forward and backward lag
// metric over n neighbours on each side and widens the ranges token by token.
// n <= 0 gives zero metrics. Neighbour indices are clamped to the text, also
// where i + n passes 2^31. Throws Cancelled when `cancel` is seen set, before
// anything is touched or, every few thousand window steps, on the way; every
// thread has stopped by then. With a `backup`, a cancelled run leaves every
// metric and the ranges exactly as they were before the call; without one,
// some metrics new and some old, and the ranges reset. An exception on any
// thread (out of memory, a thread that cannot start) is thrown the same way
// and leaves the same. A run that finished is never undone.
void ComputeLagMetric(std::span<TokenRecord> records, int32_t n, MetricRanges& ranges,
                      unsigned threads = 1, CancelFlag cancel = {},
                      MetricsBackup* backup = nullptr);

// The same with a chosen inner loop, for tests.
void ComputeLagMetric(std::span<TokenRecord> records, int32_t n, MetricRanges& ranges,
                      unsigned threads, InsideKernel inside, CancelFlag cancel = {},
                      MetricsBackup* backup = nullptr);

} // namespace quorvel
