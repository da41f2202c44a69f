#include "window/local_file_name.h"

#include <QFile>
#include <system_error>

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Whether there is anything of that name, a link to nothing included.
bool isThere(const fs::path& file)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(file, ignored));
}

fs::path encoded(const QString& name)
{
    return fs::path(QFile::encodeName(name).toStdString());
}

// The entry of `folder` whose name Qt decodes to `name`, when there is one
// and only one; otherwise `name` as Qt encodes it, which names no file.
fs::path entryDecodedAs(const fs::path& folder, const QString& name)
{
    fs::path found;
    int matches = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
         !error && it != end; it.increment(error)) {
        const fs::path entry = it->path().filename();
        if (QFile::decodeName(QByteArray::fromStdString(entry.native())) == name) {
            found = entry;
            ++matches;
        }
    }
    return matches == 1 ? found : encoded(name);
}

} // namespace

fs::path LocalFileName(const QString& fileName)
{
    const fs::path direct = encoded(fileName);
    if (!fileName.contains(QChar::ReplacementCharacter) || isThere(direct))
        return direct;
    fs::path resolved = fileName.startsWith(u'/') ? fs::path("/") : fs::path();
    for (const QString& part : fileName.split(u'/', Qt::SkipEmptyParts)) {
        fs::path next = resolved / encoded(part);
        if (part.contains(QChar::ReplacementCharacter) && !isThere(next))
            next = resolved / entryDecodedAs(resolved, part);
        resolved = std::move(next);
    }
    return resolved;
}

} // namespace quorvel
