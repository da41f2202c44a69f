#include "window/local_file_name.h"
#include "window/main_window.h"
#include "window/tests/document_files_fixture.h"
#include "window/window_settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// Lets a reader stuck opening the named pipe `fifo` go after ten seconds, as
// a writer that comes and goes would, so that a test that waits on it fails
// instead of hanging.
class PipeRelease
{
public:
    explicit PipeRelease(const QString& fifo)
        : thread_([this, name = QFile::encodeName(fifo)] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, 10s, [this] { return done_; })) {
                  released_ = true;
                  ::close(::open(name.constData(), O_WRONLY | O_NONBLOCK));
              }
          })
    {
    }
    ~PipeRelease() { finish(); }

    // Whether the reader had to be let go.
    bool finish()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return released_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool released_ = false;
    std::thread thread_;
};

using UnusualFilesTest = DocumentFilesTest;

// Opening a named pipe waits for a writer, for ever if none comes: the window
// refuses it at once, as it refuses a folder or a device, also from the
// recent files, where it stays (it is not gone).
TEST_F(UnusualFilesTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const QString fifo = path("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.txt")));
    setText(QStringLiteral("kept text"));
    const struct
    {
        QString file;
        const char* kind;
    } cases[] = {
        {fifo, "a named pipe"},
        {path("folder.txt"), "a folder"},
        {QStringLiteral("/dev/null"), "a device"},
    };
    for (const auto& c : cases) {
        for (const bool recent : {false, true}) {
            SCOPED_TRACE(c.file.toStdString() + (recent ? " from the recent files" : ""));
            recorded.errors.clear();
            recorded.messages.clear();
            driver.putInRecentFiles(c.file);
            PipeRelease release(fifo);
            if (recent)
                driver.openRecent(c.file);
            else
                window.openFile(c.file);
            EXPECT_FALSE(release.finish()) << "waited for a writer";
            EXPECT_EQ(recorded.errors,
                      QStringList(QStringLiteral("Cannot open '%1': it is %2, not a regular file")
                                      .arg(c.file, QLatin1String(c.kind))));
            EXPECT_TRUE(recorded.messages.isEmpty()) << recorded.messages.join(u'\n').toStdString();
            EXPECT_TRUE(window.settings().recentFiles.contains(c.file));
            EXPECT_EQ(viewText(), QStringLiteral("kept text"));
        }
    }
}

// Qt shows a name that is not UTF-8 with U+FFFD for each byte that is not;
// such a file opens all the same, as the command-line tool reads it.
TEST_F(UnusualFilesTest, FileWhoseNameIsNotUtf8Opens)
{
    // Qt cannot remove what it cannot name: the files go in a folder of their
    // own, removed at the end.
    const std::string base = QFile::encodeName(folder.path()).toStdString() + "/names";
    struct RemovedAtEnd
    {
        std::string folder;
        ~RemovedAtEnd() { std::filesystem::remove_all(folder); }
    } removed{base};
    ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((base + "/d\xFFr").c_str(), 0700), 0);
    const std::string names[] = {
        base + "/caf\xE9.txt", base + "/d\xFFr/inner\xE8\xE9.txt",
        base + "/real\xEF\xBF\xBD.txt", // named with U+FFFD itself
    };
    for (const std::string& raw : names) {
        std::ofstream(raw, std::ios::binary) << "words of " << raw.size();
        const QString shown = QFile::decodeName(QByteArray::fromStdString(raw));
        SCOPED_TRACE(shown.toStdString());
        ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(LocalFileName(shown).native(), raw);
        for (const bool recent : {false, true}) {
            setText(QString());
            if (recent)
                driver.openRecent(shown);
            else
                window.openFile(shown);
            EXPECT_EQ(viewText(), QStringLiteral("words of %1").arg(raw.size()));
        }
    }
    EXPECT_TRUE(recorded.errors.isEmpty()) << recorded.errors.join(u'\n').toStdString();
    EXPECT_TRUE(recorded.messages.isEmpty()) << recorded.messages.join(u'\n').toStdString();

    // Save As writes the file the name stands for, not a second file under
    // the name's UTF-8 form beside it.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(names[0]));
    driver.setText(QStringLiteral("saved over"));
    dialogs.answers = {shown};
    driver.saveAs();
    EXPECT_TRUE(recorded.errors.isEmpty()) << recorded.errors.join(u'\n').toStdString();
    EXPECT_FALSE(std::filesystem::exists(base + "/caf\xEF\xBF\xBD.txt"));
    std::ifstream original(names[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), "saved over");

    // Two names that look the same cannot be told apart: neither is guessed.
    std::ofstream(base + "/twin\xE8.txt") << "one";
    std::ofstream(base + "/twin\xE9.txt") << "other";
    const QString twin = QFile::decodeName(QByteArray::fromStdString(base + "/twin\xE8.txt"));
    window.openFile(twin);
    ASSERT_EQ(recorded.errors.size(), 1);
    EXPECT_TRUE(recorded.errors.front().endsWith(QStringLiteral("No such file or directory")));
}

} // namespace
} // namespace quorvel
