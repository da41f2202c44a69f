#pragma once

#include "analysis/analysis.h"
#include "cli/options.h"
#include "cli/output_buffer.h"

#include <string>
#include <string_view>

namespace quorvel::cli {

// Writes the table of `quorvel-cli analyse`, one line per token, for one file
// or several in one table:
//
//   # program=…, # format=…, # lag=…, # direction=…, # palette=…
//   # file=…, # tokens=…, # types=…, # spectrum_classes=…, and the six
//     metric ranges (# forwards_max=… to # combined_min=…; NA without tokens)
//   the header, after the first file's lines
//   the token lines; each further file's # lines before its own
//
// With several files every line starts with a `file` column. Numbers are the
// shortest text that reads back as the engine's double; fields are written
// as appendField writes them, and the colour, #RRGGBB, is therefore quoted.
class TokenTableWriter
{
public:
    TokenTableWriter(const AnalyseOptions& options, TableKind kind, bool withFileColumn);

    void appendFile(OutputBuffer& out, std::string_view path, const Analysis& analysis);

private:
    void appendSettings(std::string& out) const;
    void appendHeader(std::string& out) const;

    const AnalyseOptions& options_;
    TableKind kind_;
    bool withFileColumn_;
    bool started_ = false;
};

} // namespace quorvel::cli
