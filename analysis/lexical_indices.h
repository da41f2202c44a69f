#pragma once

#include "analysis/token_list.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

// The parameters of the indices that look at parts of the text.
struct IndexParameters
{
    uint32_t window = 50;    // MATTR: tokens per moving window
    uint32_t segment = 50;   // MSTTR: tokens per segment
    double threshold = 0.72; // MTLD: the TTR at which a factor ends
    uint32_t draws = 42;     // HD-D: tokens drawn

    bool operator==(const IndexParameters&) const = default;
};

// The standard lexical-diversity indices of one text, natural logarithms
// throughout. A value that is not defined for the text (a window longer than
// the text, a logarithm of 0, a division by 0) is empty, never an infinity
// or a NaN. Every index is empty for a text without tokens; a window, segment
// or draw count of 0, draws above N, and a threshold outside (0, 1) leave
// their indices empty too.
struct LexicalIndices
{
    uint64_t N = 0;                 // tokens
    uint64_t V = 0;                 // types
    uint64_t V1 = 0;                // types met once
    uint64_t V2 = 0;                // types met twice
    std::optional<double> TTR;      // V / N
    std::optional<double> RTTR;     // Guiraud: V / sqrt(N)
    std::optional<double> CTTR;     // Carroll: V / sqrt(2N)
    std::optional<double> Herdan;   // ln V / ln N
    std::optional<double> Summer;   // ln ln V / ln ln N
    std::optional<double> Dugast;   // (ln N)^2 / (ln N - ln V)
    std::optional<double> Maas;     // (ln N - ln V) / (ln N)^2
    std::optional<double> YuleK;    // 10^4 (sum m^2 V_m - N) / N^2
    std::optional<double> YuleI;    // V^2 / (sum m^2 V_m - V)
    std::optional<double> SimpsonD; // sum V_m m (m - 1) / (N (N - 1))
    std::optional<double> HerdanVm; // sqrt(sum V_m (m / N)^2 - 1 / V); 0 for equal frequencies
    std::optional<double> MSTTR;    // mean TTR of the complete segments
    std::optional<double> MATTR;    // mean TTR of all windows
    std::optional<double> MTLD;     // mean of the forward and backward MTLD
    std::optional<double> HDD;      // E(draws) / draws, never above 1
    std::optional<double> EV_draws; // E(draws): the model's expected types in `draws` tokens,
                                    // held in [1, draws]; V when draws = N
};

// The indices of the tokens of a segmented text (their type ids are all they
// need); E(draws) with the very arithmetic of the model.
LexicalIndices ComputeLexicalIndices(const TokenList& tokens, const IndexParameters& parameters);

// The column names of an index table, in order: "file" and then every field
// of LexicalIndices as named there.
inline constexpr std::array<std::string_view, 21> kIndexColumns = {
    "file",     "N",        "V",      "V1",     "V2",   "TTR",   "RTTR",
    "CTTR",     "Herdan",   "Summer", "Dugast", "Maas", "YuleK", "YuleI",
    "SimpsonD", "HerdanVm", "MSTTR",  "MATTR",  "MTLD", "HDD",   "EV_draws"};

// The values of the columns after "file", in the order of kIndexColumns: the
// four counts as exact doubles, then the indices.
std::array<std::optional<double>, 20> IndexValues(const LexicalIndices& indices);

} // namespace quorvel
