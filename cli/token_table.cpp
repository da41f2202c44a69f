/*
 * Writes analyse's token table for one or several analysed files through a TokenTableWriter that
 * keeps state across appendFile calls. The first call writes the run's settings, then that file's
 * # lines, then the header. Later calls write only their own # lines before their token lines, so
 * files appear in the order they are appended. Each token line puts its numeric columns and quoted
 * colour into a stack buffer, then copies in the file field and the type's pre-escaped token text.
 */
#include "cli/token_table.h"

#include "analysis/metric_colour.h"
#include "cli/spectrum_classes.h"
#include "cli/token_escaping.h"
#include "cli/usage_text.h"
#include "output/number_format.h"
#include "output/table_text.h"

#include <array>
#include <string>

namespace quorvel::cli {

namespace {

// The names must follow the order in which appendTokenLine writes the fields. appendHeader ends
// the line after the last name, token.
constexpr std::array<std::string_view, 12> kColumns = {
    "index",           "position",         "length",     "types_forwards",
    "types_backwards", "expected",         "difference", "difference_backwards",
    "metric",          "metric_backwards", "colour",     "token"};

// The numeric columns of one token line and the quoted colour.
constexpr std::size_t kNumericColumnsLength = 11 * (output::kMaxNumberLength + 3);

void appendTokenLine(std::string& out, std::string_view fileField, char separator,
                     std::size_t index, const TokenRecord& r, double expected, Colour colour,
                     std::string_view tokenField)
{
    // Each writer returns the end of what it wrote into this buffer. column moves p there and adds
    // the separator, so the numbers follow one another with no copying.
    char line[kNumericColumnsLength];
    char* p = line;
    const auto column = [&p, separator](char* end) {
        p = end;
        *p++ = separator;
    };
    column(output::writeUnsigned(p, index));
    column(output::writeUnsigned(p, r.position));
    column(output::writeUnsigned(p, r.length));
    column(output::writeUnsigned(p, r.typesSoFar));
    column(output::writeUnsigned(p, r.typesFromEnd));
    column(output::writeShortest(p, expected));
    column(output::writeShortest(p, r.difference));
    column(output::writeShortest(p, r.differenceBackwards));
    column(output::writeShortest(p, r.metric));
    column(output::writeShortest(p, r.metricBackwards));
    // A field holding # is quoted, lest readers take it for a comment.
    *p++ = '"';
    p = output::writeColour(p, colour);
    *p++ = '"';
    // This adds the separator after the closing quote so the token field can follow. The file
    // field, when present, already ends with its own separator.
    column(p);
    out += fileField;
    out.append(line, p);
    out += tokenField;
    out += '\n';
}

void appendRange(std::string& out, std::string_view name, double value, bool defined)
{
    // A file without tokens gets NA instead of the reset values its ranges would otherwise show.
    std::string text = "NA";
    if (defined) {
        text.clear();
        output::appendShortest(text, value);
    }
    output::appendSetting(out, name, text);
}

// The # lines of one file: its name, counts and metric ranges.
void appendFileLines(std::string& out, std::string_view path, const Analysis& analysis)
{
    const TokenList& tokens = analysis.tokens();
    output::appendSetting(out, "file", path);
    output::appendSetting(out, "tokens", std::to_string(tokens.size()));
    output::appendSetting(out, "types", std::to_string(tokens.typeCount()));
    output::appendSetting(out, "spectrum_classes", std::to_string(spectrumClassCount(tokens)));
    // Without tokens the ranges hold only their reset values.
    const bool defined = !tokens.empty();
    const MetricRanges& r = analysis.ranges();
    appendRange(out, "forwards_max", r.maxForwards, defined);
    appendRange(out, "forwards_min", r.minForwards, defined);
    appendRange(out, "backwards_max", r.maxBackwards, defined);
    appendRange(out, "backwards_min", r.minBackwards, defined);
    appendRange(out, "combined_max", r.maxCombined, defined);
    appendRange(out, "combined_min", r.minCombined, defined);
}

} // namespace

TokenTableWriter::TokenTableWriter(const AnalyseOptions& options, TableKind kind,
                                   bool withFileColumn)
    : options_(options), kind_(kind), withFileColumn_(withFileColumn)
{
}

void TokenTableWriter::appendSettings(std::string& out) const
{
    appendProgramSetting(out);
    output::appendSetting(out, "format", FormatName(options_.format));
    output::appendSetting(out, "lag", std::to_string(options_.lag.value));
    output::appendSetting(out, "direction", DirectionName(options_.direction));
    output::appendSetting(out, "palette", ColourScaleName(options_.palette));
}

void TokenTableWriter::appendHeader(std::string& out) const
{
    const char separator = output::separatorOf(kind_);
    if (withFileColumn_) {
        out += "file";
        out += separator;
    }
    for (const std::string_view column : kColumns) {
        out += column;
        out += column == kColumns.back() ? '\n' : separator;
    }
}

void TokenTableWriter::appendFile(OutputBuffer& out, std::string_view path,
                                  const Analysis& analysis)
{
    // Settings come before the first file's # lines and the header after them. started_ is set
    // only after both, so later files add just their own # lines.
    if (!started_)
        appendSettings(out.text());
    appendFileLines(out.text(), path, analysis);
    if (!started_)
        appendHeader(out.text());
    started_ = true;

    const char separator = output::separatorOf(kind_);
    std::string fileField;
    if (withFileColumn_) {
        // The path is escaped like any field once per file, then reused at the start of every
        // token line.
        output::appendField(fileField, path, kind_);
        fileField += separator;
    }
    const TokenList& tokens = analysis.tokens();
    const EscapedTypeStrings escaped(tokens, kind_);
    // Colours scale the chosen direction's metric between that same direction's minimum and
    // maximum, so the ends of the range map to the ends of the palette.
    const ValueRange range = MetricRange(analysis.ranges(), options_.direction);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenRecord& r = tokens.record(i);
        const Colour colour = ScaleColour(options_.palette, MetricValue(r, options_.direction),
                                          range.minimum, range.maximum);
        appendTokenLine(out.text(), fileField, separator, i, r, analysis.expected()[i], colour,
                        escaped[tokens.typeOf(i)]);
        // Checked after each line so a long text need not be held whole in the buffer.
        out.flushIfFull();
    }
    out.flushIfFull();
}

} // namespace quorvel::cli
