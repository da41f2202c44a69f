#include "cli/file_analysis.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace quorvel::cli {
namespace {

std::u16string outOfMemory(const std::filesystem::path&, TextEncoding*)
{
    throw std::bad_alloc();
}

std::u16string fourTokens(const std::filesystem::path&, TextEncoding*)
{
    return u"a b a c";
}

std::string errorOf(FileAnalysis& file, const LagOption& lag, TextReader read)
{
    try {
        analyseFile(file, InputFormat::SpaceDelimited, lag, 1, read);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(AnalyseFile, RunningOutOfMemoryNamesTheFile)
{
    FileAnalysis file;
    file.path = "big.txt";
    EXPECT_EQ(errorOf(file, {2, "2"}, outOfMemory), "Not enough memory to analyse 'big.txt'");
}

// Refused as a usage error once the tokens are counted, before the model.
TEST(AnalyseFile, LagNotBelowTheTokenCountIsRefused)
{
    FileAnalysis file;
    file.path = "four.txt";
    EXPECT_THROW(analyseFile(file, InputFormat::SpaceDelimited, {4, "$4"}, 1, fourTokens),
                 LagTooLargeError);
    EXPECT_EQ(errorOf(file, {4, "$4"}, fourTokens),
              "--lag $4 must be smaller than the number of tokens of 'four.txt' (4)");
    EXPECT_EQ(file.analysis.tokens.record(1).difference, 0.0) << "the model did not run";
    EXPECT_EQ(errorOf(file, {3, "3"}, fourTokens), "no error");
}

} // namespace
} // namespace quorvel::cli
