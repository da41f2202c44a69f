/*
 * Tests reading files from disk. readTextFile decodes the bytes, reports the detected encoding
 * through an optional out-parameter and turns lone CR and LF breaks into CR LF. readFileBytes with
 * AcceptedFiles::RegularOnly refuses any file that is not regular without waiting on it. Each test
 * works in its own TestFolder, and failures are checked by the exact std::runtime_error message,
 * which names the path and the reason.
 */
#include "textio/file_bytes.h"
#include "textio/read_text_file.h"
#include "textio/tests/test_folder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ReadTextFile : public testing::TestFolder
{
protected:
    // The message of the std::runtime_error that reading `file` throws.
    static std::string readError(const fs::path& file)
    {
        return testing::errorOf([&] { readTextFile(file); });
    }
};

TEST_F(ReadTextFile, DecodesAndReportsEncoding)
{
    // This is marked UTF-16BE with a lone CR and a lone LF, and both come back as CR LF.
    const fs::path file = write("marked.txt", "\xFE\xFF\0a\0\r\0b\0\n"s);
    TextEncoding encoding = TextEncoding::Utf8;
    EXPECT_EQ(readTextFile(file, &encoding), u"a\r\nb\r\n");
    EXPECT_EQ(encoding, TextEncoding::Utf16BigEndian);
}

TEST_F(ReadTextFile, ReportsFallbackToWindows1252)
{
    // Byte EF followed by 'v' is not well-formed UTF-8, so the whole file falls back to
    // Windows-1252, where EF is U+00EF.
    const fs::path file = write("latin.txt", "na\xEFve\r"s);
    TextEncoding encoding = TextEncoding::Utf8;
    EXPECT_EQ(readTextFile(file, &encoding), u"na\u00EFve\r\n");
    EXPECT_EQ(encoding, TextEncoding::Windows1252);
}

TEST_F(ReadTextFile, EmptyFileIsEmptyUtf8Text)
{
    // Preset to another value, so the check shows that the empty file sets UTF-8.
    TextEncoding encoding = TextEncoding::Windows1252;
    EXPECT_EQ(readTextFile(write("empty.txt", ""), &encoding), u"");
    EXPECT_EQ(encoding, TextEncoding::Utf8);
}

// Larger than the read chunk, so that the chunks must join up exactly.
TEST_F(ReadTextFile, ReadsFileLargerThanOneChunk)
{
    std::string bytes;
    std::u16string expected;
    // 50,000 repeats of four bytes give 200,000 bytes. Each repeat decodes to five units: é, a, b
    // and the CR LF that its LF becomes.
    for (int i = 0; i < 50000; ++i) {
        bytes += "\xC3\xA9"
                 "ab\n";
        expected += u"\u00E9ab\r\n";
    }
    EXPECT_EQ(readTextFile(write("large.txt", bytes)), expected);
}

TEST_F(ReadTextFile, MissingFileNamesFileAndReason)
{
    const fs::path file = dir_ / "missing.txt";
    EXPECT_EQ(readError(file), "Cannot open '" + file.string() + "': No such file or directory");
}

TEST_F(ReadTextFile, DirectoryNamesFileAndReason)
{
    EXPECT_EQ(readError(dir_), "Cannot read '" + dir_.string() + "': Is a directory");
}

// A device never ends (/dev/zero) or waits for a person (a terminal).
TEST_F(ReadTextFile, DeviceIsRefusedAtOnce)
{
    for (const char* device : {"/dev/zero", "/dev/null"})
        EXPECT_EQ(readError(device),
                  "Cannot read '" + std::string(device) + "': it is a device, not a text file");
}

TEST_F(ReadTextFile, PipeIsReadToItsEnd)
{
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO blocks until both ends are open, so the writer runs on its own thread.
    // readTextFile must read until the writer closes, and join waits for the writer.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "one\ntwo"; });
    EXPECT_EQ(readTextFile(fifo), u"one\r\ntwo");
    writer.join();
}

// A socket bound to `file`, closed when it goes out of scope.
class BoundSocket
{
public:
    explicit BoundSocket(const fs::path& file) : descriptor_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // The address is zeroed first, and at most sun_path's size less one byte is copied, so the
        // path stays NUL-terminated; a longer path is cut short.
        file.native().copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ =
            ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { ::close(descriptor_); }
    bool bound() const { return bound_; }

private:
    int descriptor_;
    bool bound_ = false;
};

// The window reads regular files only: anything else is refused at once,
// a named pipe without a writer too, which would otherwise wait for ever.
TEST_F(ReadTextFile, OnlyRegularFilesWhenAskedSo)
{
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const BoundSocket socket(dir_ / "socket");
    ASSERT_TRUE(socket.bound());
    const fs::path folder = dir_ / "folder.txt";
    fs::create_directory(folder);
    const struct
    {
        fs::path file;
        const char* kind;
    } refused[] = {
        {fifo, "a named pipe"},    {dir_ / "socket", "a socket"}, {folder, "a folder"},
        {"/dev/null", "a device"}, {"/dev/zero", "a device"},
    };
    for (const auto& c : refused) {
        // Runs on another thread, so an open that blocks, as on a FIFO with no writer, shows up as
        // a timeout and not as a hung test.
        auto read = std::async(std::launch::async, [&] {
            return testing::errorOf([&] { readFileBytes(c.file, AcceptedFiles::RegularOnly); });
        });
        // After ten seconds the failure is recorded and the FIFO's write end is opened without
        // blocking. The pending open then returns, so read.get() below can finish.
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Stuck opening the pipe: a writer that comes and goes lets it go.
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << c.file << " was waited on";
        }
        EXPECT_EQ(read.get(), "Cannot open '" + c.file.string() + "': it is " + c.kind +
                                  ", not a regular file");
    }

    const fs::path file = write("text.txt", "words\n");
    fs::create_symlink(file, dir_ / "link.txt");
    // A symlink to a regular file is followed and accepted.
    EXPECT_EQ(readFileBytes(dir_ / "link.txt", AcceptedFiles::RegularOnly), "words\n");
    EXPECT_EQ(testing::errorOf([&] { readFileBytes(dir_ / "gone", AcceptedFiles::RegularOnly); }),
              "Cannot open '" + (dir_ / "gone").string() + "': No such file or directory");
}

} // namespace
} // namespace quorvel
