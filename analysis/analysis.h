#pragma once

#include "metric_ranges.h"
#include "token_list.h"
#include "type_dictionary.h"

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
class Analysis
{
public:
    TokenList txt;
    TypeDictionary Slovnik;
    MetricRanges ranges;

    // Cuts `text` (UTF-16, CR LF at each paragraph break) into tokens.
    void Nasegmentuj(std::u16string_view text, int InputDruh);
    // Observed type counts; fills Slovnik.
    void Zmer();
    // Go: spectrum (empties Slovnik), expectation, lag metric. MaxVelikostLagu:
    // the lag metric alone. Throws EConvertError when `lagText` is not an
    // integer, after the model and the reset of the ranges.
    void Spocitej(SpocitejSender Sender, std::u16string_view lagText);

    // The three steps of the full analysis.
    void Process(std::u16string_view text, int InputDruh, std::u16string_view lagText);

    // Threads the model and the lag metric may use; results do not depend on it.
    void setThreads(unsigned threads) { threads_ = threads == 0 ? 1 : threads; }
    const StageTimes& times() const { return times_; }

private:
    unsigned threads_ = 1;
    StageTimes times_;
};

} // namespace quorvel
