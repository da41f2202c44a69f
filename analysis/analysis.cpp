#include "analysis.h"

#include "expectation.h"
#include "lag_metric.h"
#include "segmentation.h"
#include "spectrum.h"
#include "str_to_int.h"
#include "type_counts.h"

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

void Analysis::Nasegmentuj(std::u16string_view text, int InputDruh)
{
    // Counters left by a run stopped before its model belong to the old text.
    Slovnik.clear();
    backup_.release();
    timed(times_.segmentation, [&] { quorvel::Nasegmentuj(txt, text, InputDruh, cancel_); });
}

void Analysis::Zmer()
{
    timed(times_.counting, [&] { quorvel::Zmer(txt, Slovnik, cancel_); });
}

void Analysis::Spocitej(SpocitejSender Sender, std::u16string_view lagText)
{
    if (Sender == SpocitejSender::Go) {
        cancel_.throwIfRequested();
        SpectrumData model;
        timed(times_.spectrum, [&] { model = BuildSpectrum(Slovnik); });
        timed(times_.expectation, [&] {
            ComputeExpectation(model.Spectrum, model.TypeTotal, model.TokenTotal, txt.records(),
                               threads_, TermSkipping::NegligibleTerms, cancel_);
        });
        timed(times_.lagMetric, [&] {
            ranges.reset();
            const int32_t n = StrToInt(lagText);
            CheckLagSize(n, txt.size());
            ComputeLagMetric(txt.records(), n, ranges, threads_, cancel_);
        });
        return;
    }
    // A lag change: a refused lag leaves the last run's metrics and ranges.
    int32_t n = 0;
    try {
        n = StrToInt(lagText);
    } catch (const EConvertError&) {
        ranges.reset();
        throw;
    }
    CheckLagSize(n, txt.size());
    timed(times_.lagMetric,
          [&] { ComputeLagMetric(txt.records(), n, ranges, threads_, cancel_, &backup_); });
}

void Analysis::Process(std::u16string_view text, int InputDruh, std::u16string_view lagText)
{
    Nasegmentuj(text, InputDruh);
    Zmer();
    Spocitej(SpocitejSender::Go, lagText);
}

} // namespace quorvel
