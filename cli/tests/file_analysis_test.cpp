/*
 * Tests analyseFile and analyseFileWithoutLag with readers passed in place of file reading, so no
 * file is opened. One reader throws std::bad_alloc, which must come back as a runtime_error naming
 * the file. One returns four tokens, so that a lag of 4 is refused and a lag of 3 accepted. One
 * returns a single token, to show that without a lag even that text gets its model.
 */
#include "cli/file_analysis.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace quorvel::cli {
namespace {

// Simulates a read that runs out of memory, whatever the path.
std::u16string outOfMemory(const std::filesystem::path&, TextEncoding*)
{
    throw std::bad_alloc();
}

// Four tokens of three types (a, b, c): a lag of 4 is not below the token count, 3 is.
std::u16string fourTokens(const std::filesystem::path&, TextEncoding*)
{
    return u"a b a c";
}

// Returns the message of the runtime_error thrown, LagTooLargeError included, or "no error" when
// the analysis completes.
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
    EXPECT_EQ(file.analysis.tokens().record(1).difference, 0.0) << "the model did not run";
    EXPECT_EQ(errorOf(file, {3, "3"}, fourTokens), "no error");
}

std::u16string oneToken(const std::filesystem::path&, TextEncoding*)
{
    return u"alone";
}

// Without a lag there is nothing to refuse: texts of any length get their model.
TEST(AnalyseFileWithoutLag, ModelsTextsOfAnyLength)
{
    const struct
    {
        TextReader read;
        std::size_t tokens;
        uint32_t types;
    } cases[] = {{oneToken, 1, 1}, {fourTokens, 4, 3}};
    for (const auto& c : cases) {
        FileAnalysis file;
        file.path = "short.txt";
        analyseFileWithoutLag(file, InputFormat::SpaceDelimited, 2, c.read);
        ASSERT_EQ(file.analysis.tokens().size(), c.tokens);
        ASSERT_EQ(file.analysis.expected().size(), c.tokens);
        EXPECT_EQ(file.analysis.spectrum().typeTotal, c.types);
        // At s = N the sample is the whole text, so the expected count equals the type total
        // exactly.
        EXPECT_EQ(file.analysis.expected().back(), static_cast<double>(c.types));
        EXPECT_EQ(file.analysis.tokens().record(c.tokens - 1).typesSoFar, c.types);
    }
}

TEST(AnalyseFileWithoutLag, RunningOutOfMemoryNamesTheFile)
{
    FileAnalysis file;
    file.path = "big.txt";
    try {
        analyseFileWithoutLag(file, InputFormat::SpaceDelimited, 1, outOfMemory);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Not enough memory to analyse 'big.txt'");
    }
}

} // namespace
} // namespace quorvel::cli
