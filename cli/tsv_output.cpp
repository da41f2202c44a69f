/*
 * Writes one analysed text as a tab-separated block: a fixed header, one line per token with its
 * counts, differences, metrics and colour, then # lines with counts and metric ranges. Types are
 * escaped once through EscapedTypeStrings, and each token line copies its type's field. Colours
 * are scaled between the range of the chosen direction. Unlike TokenTableWriter, it writes no
 * settings, no expected column and no quotes around the colour. It never writes NA, and its #
 * lines follow the tokens instead of coming before them.
 */
#include "cli/tsv_output.h"

#include "analysis/metric_colour.h"
#include "cli/number_format.h"
#include "cli/spectrum_classes.h"
#include "cli/token_escaping.h"

#include <string>

namespace quorvel::cli {

namespace {

// The numeric columns of one token line: eleven columns at most.
constexpr std::size_t kNumericColumnsLength = 10 * (kMaxNumberLength + 1);

void appendTokenLine(std::string& out, std::size_t index, const TokenRecord& r, Colour colour,
                     std::string_view escapedToken)
{
    // Numbers go into a stack buffer, each followed by a tab. The colour is written unquoted and
    // also ends with a tab, so the token field follows it directly.
    char line[kNumericColumnsLength];
    char* p = line;
    const auto column = [&p](char* end) {
        p = end;
        *p++ = '\t';
    };
    column(writeUnsigned(p, index));
    column(writeUnsigned(p, r.position));
    column(writeUnsigned(p, r.length));
    column(writeUnsigned(p, r.typesSoFar));
    column(writeUnsigned(p, r.typesFromEnd));
    column(writeShortest(p, r.difference));
    column(writeShortest(p, r.differenceBackwards));
    column(writeShortest(p, r.metric));
    column(writeShortest(p, r.metricBackwards));
    column(writeColour(p, colour));
    out.append(line, p);
    out += escapedToken;
    out += '\n';
}

void appendCount(std::string& out, std::string_view name, std::size_t value)
{
    out += "# ";
    out += name;
    out += '=';
    out += std::to_string(value);
    out += '\n';
}

// There is no NA case here: a text without tokens shows whatever values its ranges hold.
void appendRange(std::string& out, std::string_view name, double value)
{
    out += "# ";
    out += name;
    out += '=';
    appendShortest(out, value);
    out += '\n';
}

void appendTrailer(std::string& out, const Analysis& analysis)
{
    appendCount(out, "N", analysis.tokens.size());
    appendCount(out, "V", analysis.tokens.typeCount());
    appendCount(out, "F", spectrumClassCount(analysis.tokens));
    const MetricRanges& r = analysis.ranges;
    appendRange(out, "MaxHodnotaMetriky", r.maxForwards);
    appendRange(out, "MinHodnotaMetriky", r.minForwards);
    appendRange(out, "MaxHodnotaMetrikyRev", r.maxBackwards);
    appendRange(out, "MinHodnotaMetrikyRev", r.minBackwards);
    appendRange(out, "MaxHodnotaMetrikyDohromady", r.maxCombined);
    appendRange(out, "MinHodnotaMetrikyDohromady", r.minCombined);
}

} // namespace

void writeTsvBlock(OutputBuffer& out, const Analysis& analysis, Direction direction,
                   ColourScale palette)
{
    const TokenList& tokens = analysis.tokens;
    const EscapedTypeStrings escaped(tokens);
    const ValueRange range = MetricRange(analysis.ranges, direction);
    // Each block writes its own header, so several blocks in one output each repeat it.
    out.append(kTsvHeader);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenRecord& r = tokens.record(i);
        const Colour colour =
            ScaleColour(palette, MetricValue(r, direction), range.minimum, range.maximum);
        appendTokenLine(out.text(), i, r, colour, escaped[tokens.typeOf(i)]);
        out.flushIfFull();
    }
    // The counts and ranges come after the token lines, so a reader meets them only at the block's
    // end.
    appendTrailer(out.text(), analysis);
    out.flushIfFull();
}

} // namespace quorvel::cli
