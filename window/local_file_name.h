#pragma once

#include <QString>
#include <filesystem>

namespace quorvel {

// The file that `fileName`, a name as Qt decoded it, stands for on disk.
// Qt decodes file names as UTF-8, with U+FFFD for each byte that is not;
// encoding such a name back gives another name, of no file. Each part of the
// name that holds U+FFFD and names nothing as it stands is looked up in its
// folder instead: the one entry there that Qt decodes to it. Every other name
// is as QFile::encodeName gives it.
std::filesystem::path LocalFileName(const QString& fileName);

} // namespace quorvel
