#include "documents/file_kind.h"

#include "rtf/rtf_reader.h"

#include <algorithm>

namespace quorvel::documents {

namespace {

bool hasTxtExtension(std::string_view fileName)
{
    // npos + 1 is 0: a name without a folder is its own last part.
    const std::string_view lastPart = fileName.substr(fileName.rfind('/') + 1);
    const std::size_t dot = lastPart.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view extension = lastPart.substr(dot + 1);
    constexpr std::string_view kTxt = "txt";
    // No character outside ASCII matches 't' or 'x' ignoring case, in Qt either.
    return std::ranges::equal(extension, kTxt, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

} // namespace

FileKind ReadKindOf(std::string_view fileName, std::string_view content)
{
    if (hasTxtExtension(fileName))
        return FileKind::PlainText;
    return rtf::StartsLikeRtf(content) ? FileKind::Rtf : FileKind::PlainText;
}

FileKind WriteKindOf(std::string_view fileName)
{
    return hasTxtExtension(fileName) ? FileKind::PlainText : FileKind::Rtf;
}

} // namespace quorvel::documents
