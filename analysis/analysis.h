#pragma once

#include "analysis/cancellation.h"
#include "analysis/huge_page_allocator.h"
#include "analysis/lag_metric.h"
#include "analysis/lag_size_error.h"
#include "analysis/metric_ranges.h"
#include "analysis/segmentation.h"
#include "analysis/spectrum.h"
#include "analysis/token_list.h"
#include "analysis/type_dictionary.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// Seconds each stage of the last run took.
struct StageTimes
{
    double segmentation = 0;
    double counting = 0;
    double spectrum = 0;
    double expectation = 0;
    double lagMetric = 0;
};

// The analysis state and its pipeline. A full analysis is analyse(), or its
// stages segment(), countTypes(), computeModel() and computeLagMetric() in that
// order; a lag change is recomputeLag(), which reuses the differences the last
// full analysis left.
//
// Every stage reads the cancel flag, if one is set, at least every few
// milliseconds of work and throws Cancelled when it finds it set; its helper
// threads have stopped by then. A cancelled stage of a full analysis leaves a
// state fit only to be destroyed or run again from segment(); a cancelled
// recomputeLag() leaves everything as it was before the call. An exception
// on a helper thread (out of memory, a thread that cannot start) is thrown by
// the stage once all its threads have stopped, and leaves what a cancel does.
class Analysis
{
public:
    // Cuts `text` (UTF-16, CR LF at each paragraph break) into tokens, and
    // empties the type counters, the model and the ranges (reset), which
    // described the last text.
    void segment(std::u16string_view text, InputFormat format);
    // Observed type counts; fills the type counters.
    void countTypes();
    // Spectrum (empties the type counters) and the expected type counts, which
    // give every token its differences.
    void computeModel();
    // Resets the ranges, then gives every token its lag metrics. A lag below 1
    // or not below the number of tokens N throws LagSizeError with the ranges
    // reset and no metric written; a text without tokens takes any lag.
    void computeLagMetric(int32_t lag);

    // The whole pipeline.
    void analyse(std::u16string_view text, InputFormat format, int32_t lag);

    // The lag metric again with another lag. A refused lag throws
    // LagSizeError before touching anything.
    void recomputeLag(int32_t lag);

    // What the stages found.
    const TokenList& tokens() const { return tokens_; }
    // Alive between countTypes() and computeModel().
    const TypeDictionary& typeCounters() const { return typeCounters_; }
    const MetricRanges& ranges() const { return ranges_; }
    // After computeModel(): the frequency spectrum of the text, and the
    // expected type count E(s) at [s - 1] for every sample size s = 1..N,
    // the very values the differences were taken from.
    const SpectrumData& spectrum() const { return spectrum_; }
    std::span<const double> expected() const { return expected_; }

    // Whether segment() keeps only the tokens' type ids, for work that needs
    // nothing else (the lexical-diversity indices): it spares 40 bytes a
    // token, and leaves no records for the later stages.
    void setTypeIdsOnly(bool only) { tokens_.keepTypeIdsOnly(only); }
    // Threads the model and the lag metric may use; results do not depend on it.
    void setThreads(unsigned threads) { threads_ = threads == 0 ? 1 : threads; }
    unsigned threads() const { return threads_; }
    // The flag another thread sets to stop the running stage; null for none.
    // The flag must outlive every run that reads it.
    void setCancelFlag(const std::atomic<bool>* flag) { cancel_ = CancelFlag(flag); }
    const StageTimes& times() const { return times_; }

private:
    TokenList tokens_;
    TypeDictionary typeCounters_;
    MetricRanges ranges_;
    SpectrumData spectrum_;
    std::vector<double, HugePageAllocator<double>> expected_;
    unsigned threads_ = 1;
    CancelFlag cancel_;
    MetricsBackup backup_; // what a cancelled lag change puts back
    StageTimes times_;
};

} // namespace quorvel
