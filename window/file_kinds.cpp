/*
 * Decides whether a file is read or written as plain text or RTF; a txt extension in any letter
 * case settles both, and only reading also looks at the content.
 */
#include "file_kinds.h"

#include "rtf_reader.h"

#include <QFileInfo>

namespace quorvel {

namespace {

bool hasTxtExtension(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

} // namespace

FileKind ReadKindOf(const QString& fileName, std::string_view content)
{
    if (hasTxtExtension(fileName))
        return FileKind::PlainText;
    return rtf::StartsLikeRtf(content) ? FileKind::Rtf : FileKind::PlainText;
}

FileKind WriteKindOf(const QString& fileName)
{
    return hasTxtExtension(fileName) ? FileKind::PlainText : FileKind::Rtf;
}

} // namespace quorvel
