#include "analysis/analysis.h"

#include "analysis/expectation.h"
#include "analysis/lag_metric.h"
#include "analysis/segmentation.h"
#include "analysis/spectrum.h"
#include "analysis/type_counts.h"

#include <chrono>

namespace quorvel {

namespace {

template <class Stage> void timed(double& seconds, Stage&& stage)
{
    const auto start = std::chrono::steady_clock::now();
    stage();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void Analysis::segment(std::u16string_view text, InputFormat format)
{
    // Counters left by a run stopped before its model belong to the old text.
    typeCounters.clear();
    spectrum = {};
    expected.clear();
    expected.shrink_to_fit();
    backup_.release();
    timed(times_.segmentation, [&] { quorvel::segment(tokens, text, format, cancel_); });
}

void Analysis::countTypes()
{
    timed(times_.counting, [&] { quorvel::countTypes(tokens, typeCounters, cancel_); });
}

void Analysis::computeModel()
{
    cancel_.throwIfRequested();
    timed(times_.spectrum, [&] { spectrum = BuildSpectrum(typeCounters); });
    timed(times_.expectation, [&] {
        expected.assign(tokens.size(), 0.0);
        ComputeExpectation(spectrum.classes, spectrum.typeTotal, spectrum.tokenTotal,
                           tokens.records(), threads_, TermSkipping::NegligibleTerms, cancel_,
                           expected);
    });
}

void Analysis::computeLagMetric(int32_t lag)
{
    timed(times_.lagMetric, [&] {
        ranges.reset();
        CheckLagSize(lag, tokens.size());
        ComputeLagMetric(tokens.records(), lag, ranges, threads_, cancel_);
    });
}

void Analysis::analyse(std::u16string_view text, InputFormat format, int32_t lag)
{
    segment(text, format);
    countTypes();
    computeModel();
    computeLagMetric(lag);
}

void Analysis::recomputeLag(int32_t lag)
{
    // A refused lag leaves the last run's metrics and ranges.
    CheckLagSize(lag, tokens.size());
    timed(times_.lagMetric,
          [&] { ComputeLagMetric(tokens.records(), lag, ranges, threads_, cancel_, &backup_); });
}

} // namespace quorvel
