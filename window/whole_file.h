#pragma once

#include "rtf/rtf_writer.h"

#include <QSaveFile>
#include <QString>
#include <stdexcept>
#include <string_view>

namespace quorvel {

// The error a file command ends in: "<what> '<file>': <reason>".
std::runtime_error FileError(const char* what, const QString& fileName, const QString& reason);

// A file written whole or not at all: the bytes go to a temporary file in
// the same folder, which replaces the target only when committed. A failure,
// or a file dropped before its commit, leaves an existing file as it was.
class WholeFile : public rtf::ByteSink
{
public:
    explicit WholeFile(const QString& fileName);

    void write(std::string_view bytes) override;
    void commit();

private:
    [[noreturn]] void fail();

    QSaveFile file_;
    qint64 written_ = 0;
};

// Writes `bytes` to `fileName` whole or not at all.
void SaveWholly(const QString& fileName, std::string_view bytes);

} // namespace quorvel
