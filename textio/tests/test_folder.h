#pragma once

// Test plumbing for tests that read and write real files, shared with the
// tests of the code that reads files through textio (documents, cli).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quorvel::testing {

// A test with a fresh folder of its own for its files, removed afterwards.
// The process id in the folder's name keeps tests run side by side apart.
class TestFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a '/', which must not make a subfolder.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               ("quorvel-test-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes `bytes` to `name` in the folder, making the folders it names;
    // returns its path.
    std::filesystem::path write(const std::filesystem::path& name, const std::string& bytes) const
    {
        const std::filesystem::path file = dir_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path dir_;
};

// The message of the std::runtime_error that `run` throws, or "no error".
template <class Run> std::string errorOf(const Run& run)
{
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace quorvel::testing
