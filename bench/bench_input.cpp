/*
 * Builds each stage's state for a benchmark input lazily and keeps it. text() loads, counted()
 * segments and counts, spectrum() works on a copy of counts(), and modelled() runs the model once
 * over the counted records. Each accessor calls the one before it, so any of them can be asked for
 * first.
 */
#include "bench/bench_input.h"

#include "analysis/expectation.h"
#include "analysis/segmentation.h"
#include "analysis/type_counts.h"

#include <algorithm>
#include <thread>

namespace quorvel::bench {

BenchInput::BenchInput(std::string name, Loader load, std::optional<uint64_t> expectedTokens)
    : name_(std::move(name)), load_(std::move(load)), expectedTokens_(expectedTokens)
{
}

BenchInput BenchInput::Missing(std::string name, std::string why)
{
    // The loader is empty, but Ready checks problem() before it calls text(), so the loader is not
    // called through it.
    BenchInput input(std::move(name), {});
    input.problem_ = std::move(why);
    return input;
}

const std::u16string& BenchInput::text()
{
    if (!text_)
        text_ = load_();
    return *text_;
}

TokenList& BenchInput::counted()
{
    if (!txt_) {
        txt_.emplace();
        segment(*txt_, text(), InputFormat::StandardText);
        counts_.emplace();
        countTypes(*txt_, *counts_);
    }
    return *txt_;
}

const TypeDictionary& BenchInput::counts()
{
    counted();
    return *counts_;
}

SpectrumData& BenchInput::spectrum()
{
    if (!spectrum_) {
        TypeDictionary copy = counts();
        spectrum_ = BuildSpectrum(copy);
    }
    return *spectrum_;
}

TokenList& BenchInput::modelled()
{
    if (!modelled_) {
        SpectrumData& s = spectrum();
        ComputeExpectation(s.classes, s.typeTotal, s.tokenTotal, counted().records(),
                           std::max(1u, std::thread::hardware_concurrency()));
        modelled_ = true;
    }
    return counted();
}

} // namespace quorvel::bench
