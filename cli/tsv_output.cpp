#include "tsv_output.h"

#include "metric_color.h"
#include "number_format.h"
#include "spectrum_classes.h"
#include "token_escaping.h"

#include <string>

namespace quorvel::cli {

namespace {

// The numeric columns of one token line: eleven columns at most.
constexpr std::size_t kNumericColumnsLength = 10 * (kMaxNumberLength + 1);

void appendTokenLine(std::string& out, std::size_t index, const TInformaceKeSlovu& r, TColor colour,
                     std::string_view escapedToken)
{
    char line[kNumericColumnsLength];
    char* p = line;
    const auto column = [&p](char* end) {
        p = end;
        *p++ = '\t';
    };
    column(writeUnsigned(p, index));
    column(writeUnsigned(p, r.Pos));
    column(writeUnsigned(p, r.Delka));
    column(writeUnsigned(p, r.TTRM));
    column(writeUnsigned(p, r.TTRMrev));
    column(writeShortest(p, r.Diff));
    column(writeShortest(p, r.DiffRev));
    column(writeShortest(p, r.Metrika));
    column(writeShortest(p, r.MetrikaRev));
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
    appendCount(out, "N", analysis.txt.size());
    appendCount(out, "V", analysis.txt.typeCount());
    appendCount(out, "F", spectrumClassCount(analysis.txt));
    const MetricRanges& r = analysis.ranges;
    appendRange(out, "MaxHodnotaMetriky", r.MaxHodnotaMetriky);
    appendRange(out, "MinHodnotaMetriky", r.MinHodnotaMetriky);
    appendRange(out, "MaxHodnotaMetrikyRev", r.MaxHodnotaMetrikyRev);
    appendRange(out, "MinHodnotaMetrikyRev", r.MinHodnotaMetrikyRev);
    appendRange(out, "MaxHodnotaMetrikyDohromady", r.MaxHodnotaMetrikyDohromady);
    appendRange(out, "MinHodnotaMetrikyDohromady", r.MinHodnotaMetrikyDohromady);
}

} // namespace

void writeTsvBlock(OutputBuffer& out, const Analysis& analysis, Direction direction)
{
    const TokenList& txt = analysis.txt;
    const EscapedTypeStrings tokens(txt);
    const ValueRange range = MetricRange(analysis.ranges, direction);
    out.append(kTsvHeader);
    for (std::size_t i = 0; i < txt.size(); ++i) {
        const TInformaceKeSlovu& r = txt.record(i);
        const TColor colour = MetricColor(MetricValue(r, direction), range.minimum, range.maximum);
        appendTokenLine(out.text(), i, r, colour, tokens[txt.typeOf(i)]);
        out.flushIfFull();
    }
    appendTrailer(out.text(), analysis);
    out.flushIfFull();
}

} // namespace quorvel::cli
