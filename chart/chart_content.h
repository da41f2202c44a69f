#pragma once

#include "analysis/analysis.h"
#include "analysis/metric_colour.h"
#include "view_model/growth_chart_data.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

// A range of values on an axis of the chart, bottom to top.
struct AxisRange
{
    double low = 0;
    double high = 1;
};

// Everything the growth chart draws, gathered from an analysis: the tokens
// in pixel columns, the spread of the type count, the ranges of both panes,
// and the reader's state (the backward curves, the span in view, the token
// under the pointer).
struct ChartContent
{
    const Analysis* analysis = nullptr;
    // The text on display has not been processed yet (just opened, or the
    // program just started): the analysis, if any, is not of this text.
    bool awaitingProcess = false;
    std::vector<GrowthColumn> columns;
    SpreadCurve spread;
    bool backwardShown = false;
    // The scale the text is coloured on; the difference pane's two halves
    // take its faster and slower colours.
    ColourScale scale = ColourScale::GreenRed;
    // The tokens in the text's view, first and last; none before any view.
    std::optional<std::pair<uint32_t, uint32_t>> viewSpan;
    std::optional<uint32_t> hoveredToken;

    uint32_t tokenTotal() const
    {
        return analysis ? static_cast<uint32_t>(analysis->tokens().size()) : 0;
    }
    // Fewer than two tokens give nothing to chart.
    bool chartable() const { return !awaitingProcess && tokenTotal() >= 2 && !columns.empty(); }

    // The model's expected type count of a sample of `size` tokens, 1..N.
    double expected(uint32_t size) const { return analysis->expected()[size - 1]; }

    // The upper pane: type counts, from 0 to the highest count or band edge.
    AxisRange typeRange() const;
    // The lower pane: observed minus expected, with the bands around zero.
    AxisRange differenceRange() const;
};

} // namespace quorvel
