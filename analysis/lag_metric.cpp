#include "lag_metric.h"

#include "str_to_int.h"
#include "window_step.h"

#include <algorithm>
#include <bit>
#include <thread>
#include <vector>

namespace quorvel {

namespace {

constexpr uint64_t kMinStepsPerThread = 1u << 20;

bool sameBits(double x, double y)
{
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
}

class LagWindow
{
public:
    LagWindow(std::span<TInformaceKeSlovu> records, int64_t n, InsideKernel inside)
        : r_(records), n_(n), inside_(inside)
    {
    }

    void computeTokens(std::size_t first, std::size_t last) const
    {
        std::size_t i = first;
        while (i < last) {
            if (i + kInsideGroup <= last && windowInside(i, kInsideGroup)) {
                inside_(r_.data(), i, n_);
                i += kInsideGroup;
            } else {
                computeToken(static_cast<int64_t>(i));
                ++i;
            }
        }
    }

private:
    // Whether the windows of tokens i .. i+count-1 lie wholly inside the text.
    bool windowInside(std::size_t i, std::size_t count) const
    {
        const auto first = static_cast<int64_t>(i);
        const int64_t last = first + static_cast<int64_t>(count) - 1;
        return first - n_ >= 0 && last + n_ <= static_cast<int64_t>(r_.size()) - 1;
    }

    // A token near either end of the text: neighbour indices are clamped to
    // the first and the last token.
    void computeToken(int64_t i) const
    {
        const int64_t last = static_cast<int64_t>(r_.size()) - 1;
        double M = 0;
        double MR = 0;
        const __m128d centre = _mm_loadu_pd(&r_[i].Diff);
        // Up to jBoth at least one end still moves; beyond it both are
        // clamped to the first and the last token.
        const int64_t jBoth = std::max(i, last - i);
        const int64_t jMoving = std::min(n_, jBoth);
        for (int64_t j = 1; j <= jMoving; ++j) {
            const int64_t L = i - j > 0 ? i - j : 0;
            const int64_t R = i + j < last ? i + j : last;
            WindowStepBoth(M, MR, r_[L], r_[R], centre);
        }
        if (n_ > jBoth)
            stepWithFixedEnds(M, MR, n_ - jBoth, centre);
        r_[i].Metrika = M;
        r_[i].MetrikaRev = MR;
    }

    // The remaining steps all see the same two ends, so each is the same
    // function of the accumulator: once a step leaves both accumulators as
    // they are, every later step does too, and the rest can be skipped.
    void stepWithFixedEnds(double& M, double& MR, int64_t steps, __m128d centre) const
    {
        for (; steps > 0; --steps) {
            double nextM = M, nextMR = MR;
            WindowStepBoth(nextM, nextMR, r_.front(), r_.back(), centre);
            if (sameBits(nextM, M) && sameBits(nextMR, MR))
                return;
            M = nextM;
            MR = nextMR;
        }
    }

    std::span<TInformaceKeSlovu> r_;
    int64_t n_;
    InsideKernel inside_;
};

void computeInParallel(const LagWindow& window, std::size_t N, unsigned parts)
{
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < parts; ++t)
        helpers.emplace_back(
            [&window, N, parts, t] { window.computeTokens(N * t / parts, N * (t + 1) / parts); });
    window.computeTokens(0, N / parts);
}

} // namespace

void ComputeLagMetric(std::span<TInformaceKeSlovu> records, int32_t n, MetricRanges& ranges,
                      unsigned threads)
{
    ComputeLagMetric(records, n, ranges, threads, BestInsideKernel());
}

void ComputeLagMetric(std::span<TInformaceKeSlovu> records, int32_t n, MetricRanges& ranges,
                      unsigned threads, InsideKernel inside)
{
    ranges.reset();
    const std::size_t N = records.size();
    if (n > 0 && N > 0) {
        const LagWindow window(records, n, inside);
        const uint64_t steps = uint64_t{N} * static_cast<uint64_t>(n);
        const auto parts = static_cast<unsigned>(std::clamp<uint64_t>(
            std::min<uint64_t>(steps / kMinStepsPerThread, N), 1, std::max(1u, threads)));
        computeInParallel(window, N, parts);
    } else {
        for (TInformaceKeSlovu& r : records) {
            r.Metrika = 0;
            r.MetrikaRev = 0;
        }
    }
    // The ranges are widened in token order, as the strict tests need.
    for (const TInformaceKeSlovu& r : records)
        ranges.update(r.Metrika, r.MetrikaRev);
}

void ComputeLagMetric(std::span<TInformaceKeSlovu> records, std::u16string_view lagText,
                      MetricRanges& ranges, unsigned threads)
{
    ranges.reset();
    const int32_t n = StrToInt(lagText);
    ComputeLagMetric(records, n, ranges, threads);
}

} // namespace quorvel
