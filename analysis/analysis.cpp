/*
 * Runs the text analysis as a chain of stages and times each one into times_; the time is written
 * only when the stage returns. segment() empties the model state of the previous text and then
 * tokenizes. countTypes(), computeModel() and computeLagMetric() then build on tokens_ in that
 * order, sharing threads_ and cancel_. recomputeLag() reruns only the last stage on the existing
 * records.
 */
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
    // If the stage throws, this line is skipped, so `seconds` keeps the previous run's time.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void Analysis::segment(std::u16string_view text, InputFormat format)
{
    // Counters left by a run stopped before its model belong to the old text.
    typeCounters_.clear();
    spectrum_ = {};
    expected_.clear();
    expected_.shrink_to_fit();
    ranges_.reset();
    backup_.release();
    timed(times_.segmentation, [&] { quorvel::segment(tokens_, text, format, cancel_); });
}

void Analysis::countTypes()
{
    timed(times_.counting, [&] { quorvel::countTypes(tokens_, typeCounters_, cancel_); });
}

void Analysis::computeModel()
{
    cancel_.throwIfRequested();
    timed(times_.spectrum, [&] { spectrum_ = BuildSpectrum(typeCounters_); });
    timed(times_.expectation, [&] {
        // ComputeExpectation takes a non-empty `expected` only if it holds exactly N values, so it
        // is sized to the token count first.
        expected_.assign(tokens_.size(), 0.0);
        ComputeExpectation(spectrum_.classes, spectrum_.typeTotal, spectrum_.tokenTotal,
                           tokens_.records(), threads_, TermSkipping::NegligibleTerms, cancel_,
                           expected_);
    });
}

void Analysis::computeLagMetric(int32_t lag)
{
    timed(times_.lagMetric, [&] {
        // The reset comes before the lag check, so a refused lag leaves the ranges reset rather
        // than stale.
        ranges_.reset();
        CheckLagSize(lag, tokens_.size());
        ComputeLagMetric(tokens_.records(), lag, ranges_, threads_, cancel_);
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
    CheckLagSize(lag, tokens_.size());
    // The backup lets a cancelled lag change put back the previous metrics.
    timed(times_.lagMetric,
          [&] { ComputeLagMetric(tokens_.records(), lag, ranges_, threads_, cancel_, &backup_); });
}

} // namespace quorvel
