#pragma once

#include "cancellation.h"
#include "lag_metric.h"
#include "lag_size_error.h"
#include "metric_ranges.h"
#include "token_list.h"
#include "type_dictionary.h"

#include <atomic>
#include <string_view>

namespace quorvel {

// Who asks `Spocitej` to run: the Process command runs the model and the lag
// metric; the lag edit reruns only the lag metric.
enum class SpocitejSender
{
    Go,
    MaxVelikostLagu,
};

// Seconds each stage of the last run took.
struct StageTimes
{
    double segmentation = 0;
    double counting = 0;
    double spectrum = 0;
    double expectation = 0;
    double lagMetric = 0;
};

// The analysis state and its pipeline. A full analysis is Nasegmentuj, Zmer
// and Spocitej(Go), in that order; a lag change is Spocitej(MaxVelikostLagu),
// which reuses the differences the last full analysis left.
//
// Every stage reads the cancel flag, if one is set, at least every few
// milliseconds of work and throws Cancelled when it finds it set; its helper
// threads have stopped by then. A cancelled Nasegmentuj, Zmer or
// Spocitej(Go) leaves a state fit only to be destroyed or run again from
// Nasegmentuj; a cancelled Spocitej(MaxVelikostLagu) leaves everything as it
// was before the call.
class Analysis
{
public:
    TokenList txt;
    TypeDictionary Slovnik;
    MetricRanges ranges;

    // Cuts `text` (UTF-16, CR LF at each paragraph break) into tokens, and
    // empties Slovnik.
    void Nasegmentuj(std::u16string_view text, int InputDruh);
    // Observed type counts; fills Slovnik.
    void Zmer();
    // Go: spectrum (empties Slovnik), expectation, lag metric. MaxVelikostLagu:
    // the lag metric alone.
    //
    // A lag text that is not an integer throws EConvertError, and a lag below 1
    // or not below the number of tokens N throws LagSizeError. Go throws
    // either after the model, with the ranges reset and no metric written;
    // MaxVelikostLagu throws LagSizeError before touching anything, and
    // EConvertError after resetting the ranges. A text without tokens takes
    // any integer lag.
    void Spocitej(SpocitejSender Sender, std::u16string_view lagText);

    // The three steps of the full analysis.
    void Process(std::u16string_view text, int InputDruh, std::u16string_view lagText);

    // Threads the model and the lag metric may use; results do not depend on it.
    void setThreads(unsigned threads) { threads_ = threads == 0 ? 1 : threads; }
    // The flag another thread sets to stop the running stage; null for none.
    // The flag must outlive every run that reads it.
    void setCancelFlag(const std::atomic<bool>* flag) { cancel_ = CancelFlag(flag); }
    const StageTimes& times() const { return times_; }

private:
    unsigned threads_ = 1;
    CancelFlag cancel_;
    MetricsBackup backup_; // what a cancelled lag change puts back
    StageTimes times_;
};

} // namespace quorvel
