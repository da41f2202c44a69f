#include "analysis.h"

#include "expectation.h"
#include "lag_metric.h"
#include "segmentation.h"
#include "spectrum.h"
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
    timed(times_.segmentation, [&] { quorvel::Nasegmentuj(txt, text, InputDruh); });
}

void Analysis::Zmer()
{
    timed(times_.counting, [&] { quorvel::Zmer(txt, Slovnik); });
}

void Analysis::Spocitej(SpocitejSender Sender, std::u16string_view lagText)
{
    if (Sender == SpocitejSender::Go) {
        SpectrumData model;
        timed(times_.spectrum, [&] { model = BuildSpectrum(Slovnik); });
        timed(times_.expectation, [&] {
            ComputeExpectation(model.Spectrum, model.TypeTotal, model.TokenTotal, txt.records(),
                               threads_);
        });
    }
    timed(times_.lagMetric, [&] { ComputeLagMetric(txt.records(), lagText, ranges, threads_); });
}

void Analysis::Process(std::u16string_view text, int InputDruh, std::u16string_view lagText)
{
    Nasegmentuj(text, InputDruh);
    Zmer();
    Spocitej(SpocitejSender::Go, lagText);
}

} // namespace quorvel
