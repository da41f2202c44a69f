/*
 * Wraps output::WholeFile so that a failure to open, write or commit surfaces as
 * std::runtime_error naming the file as the user chose it. SaveWholly opens, writes and commits in
 * one call.
 */
#include "window/saved_file.h"

#include "output/file_write_error.h"
#include "output/whole_file.h"
#include "window/local_file_name.h"

#include <stdexcept>

namespace quorvel {

namespace {

// The library's message, with the file named as the user chose it.
[[noreturn]] void rethrowNaming(const QString& fileName, const output::FileWriteError& error)
{
    // The Create step reads "Cannot create" and every other step "Cannot save", e.g. "Cannot save
    // 'notes.rtf': <reason>".
    const QString step = error.step() == output::FileWriteError::Step::Create
                             ? QStringLiteral("Cannot create")
                             : QStringLiteral("Cannot save");
    throw std::runtime_error(QStringLiteral("%1 '%2': %3")
                                 .arg(step, fileName, QString::fromStdString(error.reason()))
                                 .toStdString());
}

std::unique_ptr<output::WholeFile> openWholeFile(const QString& fileName)
{
    try {
        // The file opened is the local name LocalFileName gives, synced before it replaces the old
        // one.
        return std::make_unique<output::WholeFile>(LocalFileName(fileName).native(),
                                                   output::WholeFile::Sync::BeforeReplacing);
    } catch (const output::FileWriteError& error) {
        rethrowNaming(fileName, error);
    }
}

} // namespace

SavedFile::SavedFile(const QString& fileName) : fileName_(fileName), file_(openWholeFile(fileName))
{
}

SavedFile::~SavedFile() = default;

void SavedFile::write(std::string_view bytes)
{
    try {
        file_->write(bytes);
    } catch (const output::FileWriteError& error) {
        rethrowNaming(fileName_, error);
    }
}

void SavedFile::commit()
{
    try {
        file_->commit();
    } catch (const output::FileWriteError& error) {
        rethrowNaming(fileName_, error);
    }
}

void SaveWholly(const QString& fileName, std::string_view bytes)
{
    // If write throws, commit is never reached and the uncommitted file is destroyed.
    SavedFile file(fileName);
    file.write(bytes);
    file.commit();
}

} // namespace quorvel
