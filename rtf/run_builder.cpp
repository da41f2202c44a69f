/*
 * Extends the last run while the format matches, else starts a new one; paragraphOpen reads the
 * last run's final character, so it relies on no run being empty.
 */
#include "rtf/run_builder.h"

namespace quorvel::rtf {

bool RunBuilder::paragraphOpen() const
{
    return !document_.runs.empty() && document_.runs.back().text.back() != u'\n';
}

std::u16string& RunBuilder::currentText()
{
    std::vector<Run>& runs = document_.runs;
    if (runs.empty() || runs.back().format != format_)
        runs.push_back({{}, format_});
    return runs.back().text;
}

} // namespace quorvel::rtf
