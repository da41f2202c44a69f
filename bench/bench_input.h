#pragma once

#include "analysis/spectrum.h"
#include "analysis/token_list.h"
#include "analysis/type_dictionary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorvel::bench {

// One text the benchmarks run on. Each stage's result is made once, on first
// use, and kept, so that a benchmark of one stage finds the state it starts
// from ready and spends its time on that stage alone. The stages only ever
// rewrite the same fields with the same values, so the kept state stays valid.
class BenchInput
{
public:
    using Loader = std::function<std::u16string()>;

    // `expectedTokens` is the token count segmentation must find, when known.
    BenchInput(std::string name, Loader load, std::optional<uint64_t> expectedTokens = {});
    // An input that cannot be loaded; every benchmark on it is skipped with `why`.
    static BenchInput Missing(std::string name, std::string why);

    const std::string& name() const { return name_; }
    // Why this input cannot be used, or empty.
    const std::string& problem() const { return problem_; }
    std::optional<uint64_t> expectedTokens() const { return expectedTokens_; }

    const std::u16string& text();
    // Segmented (format 0) and counted: typesSoFar and typesFromEnd are filled.
    TokenList& counted();
    // The per-type counters the counting left.
    const TypeDictionary& counts();
    // The spectrum built from a copy of counts().
    SpectrumData& spectrum();
    // counted() with difference and differenceBackwards from the model.
    TokenList& modelled();

private:
    std::string name_;
    Loader load_;
    std::optional<uint64_t> expectedTokens_;
    std::string problem_;

    std::optional<std::u16string> text_;
    std::optional<TokenList> txt_;
    std::optional<TypeDictionary> counts_;
    std::optional<SpectrumData> spectrum_;
    bool modelled_ = false;
};

} // namespace quorvel::bench
