#pragma once

#include <QStringList>

namespace quorvel {

// The files last opened or saved, newest first, each once, ten at most.
class RecentFiles
{
public:
    static constexpr qsizetype kMaximum = 10;

    const QStringList& files() const { return files_; }
    // Puts `fileName` first, as an absolute path.
    void add(const QString& fileName);
    void remove(const QString& fileName);
    // Takes a stored list, dropping empty and repeated names and any past
    // the tenth.
    void setFiles(const QStringList& files);

private:
    QStringList files_;
};

} // namespace quorvel
