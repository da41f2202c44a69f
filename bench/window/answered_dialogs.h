#pragma once

#include "window/file_dialogs.h"

#include <QString>

namespace quorvel::bench {

// File dialogs that answer at once, for timing the window's own work: Save
// As writes to `saveName`; Open and Print are cancelled.
class AnsweredDialogs : public FileDialogs
{
public:
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&) override { return saveName; }
    bool print(QPrinter*) override { return false; }

    QString saveName;
};

} // namespace quorvel::bench
