/*
 * Formats one analysed file's summary block into the pending text of an OutputBuffer. writeSummary
 * appends the path, a counts line, then either three metric range lines or a note that no tokens
 * were found, then a line of stage times. The helpers in the unnamed namespace only append to the
 * string they are handed, so nothing reaches the sink until the buffer's flushIfFull or a later
 * flush writes it.
 */
#include "cli/summary_output.h"

#include "cli/spectrum_classes.h"
#include "output/number_format.h"

#include <string>
#include <string_view>

namespace quorvel::cli {

namespace {

// Every range line has the same shape, label then 'max X, min Y', so the three lines line up under
// their padded labels.
void appendRangeLine(std::string& out, std::string_view label, double maximum, double minimum)
{
    out += label;
    out += "max ";
    output::appendShortest(out, maximum);
    out += ", min ";
    output::appendShortest(out, minimum);
    out += '\n';
}

// Each stage name after the first carries its own leading comma, so the pieces join into one line
// such as 'read …, segmentation …'.
void appendStageTime(std::string& out, std::string_view stage, double seconds)
{
    out += stage;
    out += ' ';
    output::appendSeconds(out, seconds);
}

void appendTimesLine(std::string& out, const FileAnalysis& file)
{
    const StageTimes& t = file.analysis.times();
    out += "  seconds:   ";
    appendStageTime(out, "read", file.readSeconds);
    appendStageTime(out, ", segmentation", t.segmentation);
    appendStageTime(out, ", counting", t.counting);
    appendStageTime(out, ", spectrum", t.spectrum);
    appendStageTime(out, ", expectation", t.expectation);
    appendStageTime(out, ", lag metric", t.lagMetric);
    out += '\n';
}

} // namespace

void writeSummary(OutputBuffer& out, const FileAnalysis& file)
{
    const TokenList& tokens = file.analysis.tokens();
    const MetricRanges& r = file.analysis.ranges();
    std::string& text = out.text();
    text += file.path;
    text += '\n';
    text += "  tokens " + std::to_string(tokens.size()) + ", types " +
            std::to_string(tokens.typeCount()) + ", spectrum classes " +
            std::to_string(spectrumClassCount(tokens)) + '\n';
    // Checked on the tokens and not the ranges, since with no tokens the ranges still hold numbers
    // that would print as if they were measured.
    if (tokens.empty()) {
        // The ranges hold only their reset values: there is no metric to show.
        text += "  no tokens were found, so there is no lag metric\n";
    } else {
        appendRangeLine(text, "  forwards:  ", r.maxForwards, r.minForwards);
        appendRangeLine(text, "  backwards: ", r.maxBackwards, r.minBackwards);
        appendRangeLine(text, "  combined:  ", r.maxCombined, r.minCombined);
    }
    appendTimesLine(text, file);
    text += '\n';
    // The check comes once per whole block, so the pending text may run past the chunk by up to
    // one block; the constructor reserves extra room for that.
    out.flushIfFull();
}

} // namespace quorvel::cli
