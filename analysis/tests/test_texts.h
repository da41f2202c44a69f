#pragma once

#include "analysis/analysis.h"
#include "analysis/records.h"
#include "analysis/spectrum.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorvel::testing {

// A text of `tokens` words for the standard format, drawn with a skewed
// (roughly Zipf) distribution from `vocabulary` words of lowercase letters,
// separated by a space, a comma or a paragraph break.
inline std::u16string RandomText(uint32_t seed, std::size_t tokens, std::size_t vocabulary)
{
    std::mt19937 rng(seed);
    std::vector<std::u16string> words;
    std::uniform_int_distribution<int> length(1, 6), letter(u'a', u'z');
    for (std::size_t w = 0; w < vocabulary; ++w) {
        std::u16string word;
        for (int n = length(rng); n > 0; --n)
            word += static_cast<char16_t>(letter(rng));
        words.push_back(word);
    }
    std::vector<double> weights;
    for (std::size_t w = 0; w < vocabulary; ++w)
        weights.push_back(1.0 / static_cast<double>(w + 1));
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> separator(0, 19);
    std::u16string text;
    for (std::size_t t = 0; t < tokens; ++t) {
        text += words[pick(rng)];
        const int s = separator(rng);
        text += s == 0 ? u"\r\n" : s == 1 ? u", " : u" ";
    }
    return text;
}

// The model iteration done the plain way: every entry at every size, one
// size after the other, no blocks, no threads. The engine must match it bit
// for bit.
inline void ReferenceExpectation(std::vector<SpectrumClass> spectrum, uint32_t V, uint32_t N,
                                 std::vector<TokenRecord>& records)
{
    for (SpectrumClass& e : spectrum)
        e.expectedAbsent = e.types;
    for (uint32_t s = 1; s <= N; ++s) {
        double c = V;
        const uint32_t d = N - s + 1;
        const double r = static_cast<double>(1.0L / d);
        for (SpectrumClass& e : spectrum) {
            const int64_t k = static_cast<int64_t>(d) - e.frequency;
            e.expectedAbsent =
                static_cast<double>((static_cast<long double>(k) * e.expectedAbsent) * r);
            c = static_cast<double>(static_cast<long double>(c) - e.expectedAbsent);
        }
        records[s - 1].difference =
            static_cast<double>(static_cast<long double>(records[s - 1].typesSoFar) - c);
        records[N - s].differenceBackwards =
            static_cast<double>(static_cast<long double>(records[N - s].typesFromEnd) - c);
    }
}

} // namespace quorvel::testing
