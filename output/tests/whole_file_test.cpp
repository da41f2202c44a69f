// A file written whole or not at all, on the kinds of path it may name, in a
// temporary folder.

#include "output/file_write_error.h"
#include "output/whole_file.h"
#include "textio/tests/test_folder.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel::output {
namespace {

namespace fs = std::filesystem;
using quorvel::testing::errorOf;

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t modeOf(const fs::path& file)
{
    struct stat status = {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode;
}

// Writes `text` to `target` and commits it.
void save(const std::string& target, const std::string& text, WriteFunction write = nullptr)
{
    WholeFile file(target, WholeFile::Sync::No, write);
    file.stream() << text;
    file.commit();
}

ssize_t diskFull(int, const void*, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

class WholeFileTest : public quorvel::testing::TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        fs::create_directories(dir_ / "sub");
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        return TestFolder::write(name, bytes).string();
    }

    // Every name in the folder and in sub/, so that a temporary file left
    // behind shows.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            found.insert(entry.path().lexically_relative(dir_).string());
        return found;
    }
};

TEST_F(WholeFileTest, SymbolicLinksAreFollowedAndStayLinks)
{
    const std::string real = write("sub/real.tsv", "old");
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink("sub/real.tsv", dir_ / "link.tsv");
    fs::create_symlink(dir_ / "link.tsv", dir_ / "link2.tsv"); // a chain, absolute this time

    save(path("link2.tsv"), "new");
    EXPECT_EQ(contentOf(real), "new");
    EXPECT_EQ(fs::read_symlink(dir_ / "link.tsv"), "sub/real.tsv");
    EXPECT_EQ(fs::read_symlink(dir_ / "link2.tsv"), dir_ / "link.tsv");
    EXPECT_EQ(modeOf(real) & 07777, 0640u);
    EXPECT_EQ(names(), (std::set<std::string>{"link.tsv", "link2.tsv", "sub", "sub/real.tsv"}));
}

TEST_F(WholeFileTest, DanglingLinkGetsItsFileCreated)
{
    fs::create_symlink("sub/new.tsv", dir_ / "link.tsv");
    save(path("link.tsv"), "text");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.tsv"));
    EXPECT_EQ(contentOf(dir_ / "sub/new.tsv"), "text");
}

TEST_F(WholeFileTest, ReplacedFileKeepsItsMode)
{
    for (const mode_t mode : {0600u, 0640u, 0755u, 0666u}) {
        const std::string target = write("out.tsv", "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        save(target, "new");
        EXPECT_EQ(contentOf(target), "new");
        EXPECT_EQ(modeOf(target) & 07777, mode);
    }
}

TEST_F(WholeFileTest, RootKeepsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    const std::string target = write("out.tsv", "old");
    ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    save(target, "new");
    struct stat status = {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 8765u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Atomic replacement gives the name a new file: another hard link to the old
// one keeps the old text.
TEST_F(WholeFileTest, HardLinkedFileIsReplacedAndTheOtherNameKeepsTheOldText)
{
    const std::string target = write("out.tsv", "old");
    fs::create_hard_link(target, dir_ / "other.tsv");
    save(target, "new");
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(contentOf(dir_ / "other.tsv"), "old");
    EXPECT_EQ(fs::hard_link_count(target), 1u);
}

// Refused before any output exists; root, who may write anything, too.
TEST_F(WholeFileTest, WriteProtectedFileAndFolderAreRefused)
{
    const std::string target = write("out.tsv", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_EQ(errorOf([&] { WholeFile file(target); }),
              "Cannot save '" + target + "': the file is write-protected");
    EXPECT_EQ(contentOf(target), "old");

    const std::string folder = path("sub");
    EXPECT_EQ(errorOf([&] { WholeFile file(folder); }),
              "Cannot save '" + folder + "': Is a directory");
    EXPECT_EQ(names(), (std::set<std::string>{"out.tsv", "sub"}));
}

TEST_F(WholeFileTest, FullDiskIsSaidAndTheOldFileKept)
{
    const std::string target = write("out.tsv", "old");
    EXPECT_EQ(errorOf([&] { save(target, "new", diskFull); }),
              "Cannot save '" + target + "': the disk is full");
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"out.tsv", "sub"}));
}

TEST_F(WholeFileTest, UncommittedFileLeavesNothing)
{
    const std::string target = write("out.tsv", "old");
    {
        WholeFile file(target);
        file.stream() << "new";
        EXPECT_EQ(names().size(), 3u) << "the temporary file while writing";
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"out.tsv", "sub"}));
}

TEST_F(WholeFileTest, MissingFolderIsNamedAndNothingIsWritten)
{
    const std::string target = path("no/such/folder/out.tsv");
    EXPECT_EQ(errorOf([&] { save(target, "text"); }),
              "Cannot create '" + target + "': No such file or directory");
    EXPECT_EQ(names(), (std::set<std::string>{"sub"}));
}

// A save written piece by piece (the window's RTF) learns of a failure at
// once, and a save given up half-way (cancelled) leaves the old file alone.
TEST_F(WholeFileTest, WriteFailsAtOnceAndAnAbandonedFileLeavesTheOldOne)
{
    const std::string target = write("out.rtf", "old");
    try {
        WholeFile file(target, WholeFile::Sync::BeforeReplacing, diskFull);
        file.write("new");
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.step(), FileWriteError::Step::Save);
        EXPECT_EQ(e.file(), target);
        EXPECT_EQ(e.reason(), "the disk is full");
        EXPECT_EQ(std::string(e.what()), "Cannot save '" + target + "': the disk is full");
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"out.rtf", "sub"}));
}

TEST_F(WholeFileTest, SyncedFileReplacesTheOldOneWithItsMode)
{
    const std::string target = write("chart.svg", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    writeWholeFile(target, "new", WholeFile::Sync::BeforeReplacing);
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(modeOf(target) & 07777, 0640u);
    EXPECT_EQ(names(), (std::set<std::string>{"chart.svg", "sub"}));
}

// Two saves of one file at once: the second is refused and must not take the
// first one's temporary file for the leftover of a killed run.
TEST_F(WholeFileTest, SecondWriterOfTheSameFileLeavesTheFirstAlone)
{
    const std::string target = write("out.csv", "old");
    WholeFile first(target);
    first.write("first");
    EXPECT_EQ(errorOf([&] { WholeFile second(target); }),
              "Cannot create '" + target + "': File exists");
    first.commit();
    EXPECT_EQ(contentOf(target), "first");
    EXPECT_EQ(names(), (std::set<std::string>{"out.csv", "sub"}));
}

// SIGTERM while two files are being written removes both temporaries and
// leaves the old file; the process still dies of the signal.
TEST_F(WholeFileTest, SignalRemovesEveryTemporaryBeingWritten)
{
    const std::string old = write("old.tsv", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WholeFile replacing(old);
        WholeFile creating(path("sub/new.tsv"));
        replacing.write("new");
        creating.write("new");
        ::raise(SIGTERM);
        ::_exit(3); // not reached when the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(contentOf(old), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"old.tsv", "sub"}));
}

// Through links in the test's folder: should devices ever be replaced
// again, the links would be, and not /dev/null or /dev/full themselves.
TEST_F(WholeFileTest, DevicesAreWrittenInPlace)
{
    if (!fs::is_character_file("/dev/null") || !fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/null or /dev/full";
    fs::create_symlink("/dev/null", dir_ / "null");
    fs::create_symlink("/dev/full", dir_ / "full");
    save(path("null"), "text");
    EXPECT_EQ(errorOf([&] { save(path("full"), "text"); }),
              "Cannot save '" + path("full") + "': the disk is full");
    EXPECT_TRUE(fs::is_symlink(dir_ / "null"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "full"));
    EXPECT_EQ(names(), (std::set<std::string>{"full", "null", "sub"}));
}

// /dev/fd/N and /proc/self/fd/N are written through descriptor N, so that an
// appending descriptor appends rather than the file being replaced.
TEST_F(WholeFileTest, OwnDescriptorIsWrittenThrough)
{
    const std::string target = write("log.tsv", "old\n");
    struct stat before = {}, after = {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    save("/dev/fd/" + std::to_string(fd), "new\n");
    save("/proc/self/fd/" + std::to_string(fd), "more\n");
    ::close(fd);
    EXPECT_EQ(contentOf(target), "old\nnew\nmore\n");
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(SameExistingFile, ComparesFilesNotSpellings)
{
    const fs::path dir = fs::temp_directory_path() / ("quorvel-same-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a.txt") << "a";
    std::ofstream(dir / "b.txt") << "a";
    fs::create_symlink("a.txt", dir / "alias.txt");
    EXPECT_TRUE(sameExistingFile((dir / "a.txt").string(), (dir / "." / "a.txt").string()));
    EXPECT_TRUE(sameExistingFile((dir / "alias.txt").string(), (dir / "a.txt").string()));
    EXPECT_FALSE(sameExistingFile((dir / "a.txt").string(), (dir / "b.txt").string()));
    EXPECT_FALSE(sameExistingFile((dir / "none.txt").string(), (dir / "none.txt").string()));
    fs::remove_all(dir);
}

} // namespace
} // namespace quorvel::output
