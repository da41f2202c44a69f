#pragma once

#include <QString>
#include <string_view>

namespace quorvel {

// The two forms a document file takes.
enum class FileKind
{
    PlainText,
    Rtf
};

// How a file is read: a name with the extension "txt" (any letter case) is
// plain text whatever it holds; any other name is RTF when its content
// begins as RTF does, plain text otherwise.
FileKind ReadKindOf(const QString& fileName, std::string_view content);

// How a file is written: "txt" (any letter case) as plain text, every other
// name, or none, as RTF.
FileKind WriteKindOf(const QString& fileName);

} // namespace quorvel
