/*
 * Writes a file through QSaveFile, so the target is replaced only at commit. Every failure,
 * whether on open, write or commit, becomes a runtime_error worded by FileError; saveFailureReason
 * turns a full disk into plain words.
 */
#include "window/whole_file.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace quorvel {

namespace {

// Why a save failed, in words: Qt reports a full disk as a resource error
// whose text is often only "Unknown error".
QString saveFailureReason(const QSaveFile& file, qint64 size)
{
    // The free space is measured on the volume of the target's folder.
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    // A full disk is reported either on a resource error or when free space is below the bytes
    // written so far; for example, 10 MB written with 4 MB free gives "the disk is full".
    if (file.error() == QFileDevice::ResourceError ||
        (disk.isValid() && disk.bytesAvailable() < size))
        return QStringLiteral("the disk is full");
    return file.errorString();
}

} // namespace

std::runtime_error FileError(const char* what, const QString& fileName, const QString& reason)
{
    return std::runtime_error(
        QStringLiteral("%1 '%2': %3").arg(QLatin1String(what), fileName, reason).toStdString());
}

WholeFile::WholeFile(const QString& fileName) : file_(fileName)
{
    if (!file_.open(QIODevice::WriteOnly))
        throw FileError("Cannot create", fileName, file_.errorString());
}

void WholeFile::write(std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    // Counted before writing, so a failed write's own bytes are included in the size checked
    // against free space.
    written_ += size;
    if (file_.write(bytes.data(), size) != size)
        fail();
}

void WholeFile::commit()
{
    // The commit is where the temporary file replaces the target; a failure here throws like a
    // failed write.
    if (!file_.commit())
        fail();
}

void WholeFile::fail()
{
    // Always throws, so no caller of fail goes on after it.
    throw FileError("Cannot save", file_.fileName(), saveFailureReason(file_, written_));
}

void SaveWholly(const QString& fileName, std::string_view bytes)
{
    WholeFile file(fileName);
    file.write(bytes);
    file.commit();
}

} // namespace quorvel
