/*
 * Words the notices about how a file was read: at most one about a guessed encoding, then one
 * about an RTF file cut short, in that order, each naming the file in single quotes.
 */
#include "output/reading_notices.h"

namespace quorvel::output {

namespace {

std::string quoted(std::string_view file)
{
    std::string text = "'";
    text += file;
    text += '\'';
    return text;
}

// The notice for an encoding that was a guess; empty for one that was not.
std::string encodingNotice(std::string_view file, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return quoted(file) + " is not UTF-8 text; it was read as Windows-1252.";
    case TextEncoding::Utf16LittleEndianUnmarked:
    case TextEncoding::Utf16BigEndianUnmarked: {
        const std::string name = encodingName(encoding);
        return quoted(file) + " has no byte order mark but looks like " + name +
               " text; it was read as " + name + ".";
    }
    // Every other encoding was not a guess and gives an empty text, which readingNotices leaves
    // out.
    default:
        return {};
    }
}

} // namespace

std::vector<std::string> readingNotices(std::string_view file, TextEncoding encoding, bool cutOff)
{
    std::vector<std::string> notices;
    // The notice lives only inside the if and is moved into the vector when it has words.
    if (std::string notice = encodingNotice(file, encoding); !notice.empty())
        notices.push_back(std::move(notice));
    if (cutOff)
        notices.push_back(quoted(file) + " ends before its RTF document does: the file may be "
                                         "cut off. The text up to there was read.");
    return notices;
}

} // namespace quorvel::output
