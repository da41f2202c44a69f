/*
 * Newest first, no repeats, at most kMaximum. add makes names absolute, while remove and setFiles
 * compare names exactly as given.
 */
#include "window/recent_files.h"

#include <QFileInfo>

namespace quorvel {

void RecentFiles::add(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Removing before prepending moves a file already listed to the front instead of listing it
    // twice.
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > kMaximum)
        files_.removeLast();
}

void RecentFiles::remove(const QString& fileName)
{
    files_.removeAll(fileName);
}

void RecentFiles::setFiles(const QStringList& files)
{
    files_.clear();
    for (const QString& file : files)
        if (!file.isEmpty() && !files_.contains(file) && files_.size() < kMaximum)
            files_.append(file);
}

} // namespace quorvel
