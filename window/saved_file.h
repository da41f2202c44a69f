#pragma once

#include "rtf/rtf_writer.h"

#include <QString>
#include <memory>
#include <string_view>

namespace quorvel {

namespace output {
class WholeFile;
}

// A file the window saves, whole or not at all (see output::WholeFile), and
// synced to the disk before it replaces the old one. `fileName` is the name
// as Qt shows it: the file written is the one LocalFileName finds, and a
// failure throws std::runtime_error "Cannot create|save '<fileName>':
// <reason>", naming the file as the user chose it.
class SavedFile : public rtf::ByteSink
{
public:
    explicit SavedFile(const QString& fileName);
    ~SavedFile() override;

    void write(std::string_view bytes) override;
    // Without it, the file is left as it was and no temporary file stays.
    void commit();

private:
    QString fileName_;
    std::unique_ptr<output::WholeFile> file_;
};

// Writes `bytes` to `fileName` as SavedFile does.
void SaveWholly(const QString& fileName, std::string_view bytes);

} // namespace quorvel
