#include "analysis/lag_metric.h"

#include "analysis/window_step.h"
#include "analysis/worker_threads.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace quorvel {

namespace {

// Window steps between two looks at the cancel flag: well under a
// millisecond of work, yet thousands of tokens at the usual lags.
constexpr uint64_t kStepsBetweenPolls = 1u << 16;

bool sameBits(double x, double y)
{
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
}

class LagWindow
{
public:
    // `saved`, when given, receives each token's old metrics before they are
    // overwritten.
    LagWindow(std::span<TokenRecord> records, int64_t n, InsideKernel inside, CancelFlag cancel,
              SavedMetrics* saved)
        : r_(records), n_(n), inside_(inside), cancel_(cancel), saved_(saved)
    {
    }

    // Computes the tokens first .. last-1 in order. Returns `last`, or the
    // first token not computed when the cancel flag was seen set.
    std::size_t computeTokens(std::size_t first, std::size_t last) const
    {
        uint64_t sincePoll = 0;
        std::size_t i = first;
        while (i < last) {
            if (sincePoll >= kStepsBetweenPolls) {
                if (cancel_.requested())
                    return i;
                sincePoll = 0;
            }
            if (i + kInsideGroup <= last && windowInside(i, kInsideGroup)) {
                save(i, kInsideGroup);
                inside_(r_.data(), i, n_);
                i += kInsideGroup;
                sincePoll += kInsideGroup * static_cast<uint64_t>(n_);
            } else {
                save(i, 1);
                if (!computeToken(static_cast<int64_t>(i)))
                    return i;
                ++i;
                sincePoll += static_cast<uint64_t>(n_);
            }
        }
        return last;
    }

    // Puts back the old metrics of the tokens first .. last-1.
    void restore(std::size_t first, std::size_t last) const
    {
        for (std::size_t i = first; i < last; ++i) {
            r_[i].metric = saved_[i].metric;
            r_[i].metricBackwards = saved_[i].metricBackwards;
        }
    }

private:
    void save(std::size_t i, std::size_t count) const
    {
        if (!saved_)
            return;
        for (std::size_t t = i; t < i + count; ++t)
            saved_[t] = {r_[t].metric, r_[t].metricBackwards};
    }

    // Whether the windows of tokens i .. i+count-1 lie wholly inside the text.
    bool windowInside(std::size_t i, std::size_t count) const
    {
        const auto first = static_cast<int64_t>(i);
        const int64_t last = first + static_cast<int64_t>(count) - 1;
        return first - n_ >= 0 && last + n_ <= static_cast<int64_t>(r_.size()) - 1;
    }

    // A token near either end of the text: neighbour indices are clamped to
    // the first and the last token. False, with the token left as it was,
    // when the cancel flag stopped it.
    bool computeToken(int64_t i) const
    {
        const int64_t last = static_cast<int64_t>(r_.size()) - 1;
        double M = 0;
        double MR = 0;
        const __m128d centre = _mm_loadu_pd(&r_[i].difference);
        // Up to jBoth at least one end still moves; beyond it both are
        // clamped to the first and the last token.
        const int64_t jBoth = std::max(i, last - i);
        const int64_t jMoving = std::min(n_, jBoth);
        for (int64_t j = 1; j <= jMoving; ++j) {
            const int64_t L = i - j > 0 ? i - j : 0;
            const int64_t R = i + j < last ? i + j : last;
            WindowStepBoth(M, MR, r_[L], r_[R], centre);
        }
        if (n_ > jBoth && !stepWithFixedEnds(M, MR, n_ - jBoth, centre))
            return false;
        r_[i].metric = M;
        r_[i].metricBackwards = MR;
        return true;
    }

    // The remaining steps all see the same two ends, so each is the same
    // function of the accumulator: once a step leaves both accumulators as
    // they are, every later step does too, and the rest can be skipped. Ends
    // that never settle can mean billions of steps for one token, so the
    // cancel flag is read here too; false when it stopped the steps.
    bool stepWithFixedEnds(double& M, double& MR, int64_t steps, __m128d centre) const
    {
        for (uint64_t sincePoll = 0; steps > 0; --steps) {
            if (++sincePoll == kStepsBetweenPolls) {
                if (cancel_.requested())
                    return false;
                sincePoll = 0;
            }
            double nextM = M, nextMR = MR;
            WindowStepBoth(nextM, nextMR, r_.front(), r_.back(), centre);
            if (sameBits(nextM, M) && sameBits(nextMR, MR))
                return true;
            M = nextM;
            MR = nextMR;
        }
        return true;
    }

    std::span<TokenRecord> r_;
    int64_t n_;
    InsideKernel inside_;
    CancelFlag cancel_;
    SavedMetrics* saved_;
};

// Splits the tokens into `parts` runs, one per thread, and computes them.
// Returns false when a run stopped short on the cancel flag. A run cut short,
// by the flag or by an exception on any thread (rethrown here), first puts
// back the tokens it reached if the window saved them. Every thread has
// finished by the time it returns or throws.
bool computeInParallel(const LagWindow& window, std::size_t N, unsigned parts, bool restore)
{
    std::vector<std::size_t> firsts(parts), lasts(parts);
    for (unsigned t = 0; t < parts; ++t) {
        firsts[t] = N * t / parts;
        lasts[t] = N * (t + 1) / parts;
    }
    std::vector<std::size_t> reached = firsts; // a run that never started reached nothing
    const auto putBack = [&] {
        if (restore)
            for (unsigned t = 0; t < parts; ++t)
                window.restore(firsts[t], reached[t]);
    };
    try {
        RunWorkers(parts,
                   [&](std::size_t t) { reached[t] = window.computeTokens(firsts[t], lasts[t]); });
    } catch (...) {
        putBack();
        throw;
    }
    if (reached == lasts)
        return true;
    putBack();
    return false;
}

} // namespace

void ComputeLagMetric(std::span<TokenRecord> records, int32_t n, MetricRanges& ranges,
                      unsigned threads, CancelFlag cancel, MetricsBackup* backup)
{
    ComputeLagMetric(records, n, ranges, threads, BestInsideKernel(), cancel, backup);
}

void ComputeLagMetric(std::span<TokenRecord> records, int32_t n, MetricRanges& ranges,
                      unsigned threads, InsideKernel inside, CancelFlag cancel,
                      MetricsBackup* backup)
{
    cancel.throwIfRequested();
    const MetricRanges before = ranges;
    ranges.reset();
    const std::size_t N = records.size();
    if (n > 0 && N > 0) {
        const bool restore = backup != nullptr;
        try {
            const LagWindow window(records, n, inside, cancel, restore ? backup->room(N) : nullptr);
            const uint64_t steps = uint64_t{N} * static_cast<uint64_t>(n);
            const auto parts = static_cast<unsigned>(std::clamp<uint64_t>(
                std::min<uint64_t>(steps / kMinLagStepsPerThread, N), 1, std::max(1u, threads)));
            if (!computeInParallel(window, N, parts, restore))
                throw Cancelled();
        } catch (...) {
            if (restore)
                ranges = before;
            throw;
        }
    } else {
        for (TokenRecord& r : records) {
            r.metric = 0;
            r.metricBackwards = 0;
        }
    }
    // The ranges are widened in token order, as the strict tests need.
    for (const TokenRecord& r : records)
        ranges.update(r.metric, r.metricBackwards);
}

} // namespace quorvel
