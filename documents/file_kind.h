#pragma once

#include <string_view>

namespace quorvel::documents {

// The two forms a document file takes.
enum class FileKind
{
    PlainText,
    Rtf
};

// How a file is read: a name with the extension "txt" (any letter case) is
// plain text whatever it holds; any other name is RTF when its content
// begins as RTF does, plain text otherwise. `fileName` is a path in UTF-8;
// its extension is what follows the last dot of its last part, so ".txt" has
// the extension "txt" too, as Qt's QFileInfo::suffix() has it.
FileKind ReadKindOf(std::string_view fileName, std::string_view content);

// How a file is written: "txt" (any letter case) as plain text, every other
// name, or none, as RTF.
FileKind WriteKindOf(std::string_view fileName);

} // namespace quorvel::documents
