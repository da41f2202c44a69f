/*
 * Finds the files a corpus command reads and splits them into shards. Each given folder is walked
 * by addFolder, which keeps the names isTextFileName accepts, and any other path is kept as a
 * file. Errors and warnings gather beside the files in CorpusFiles. The file list is sorted and
 * deduplicated before filesOfShard cuts it into consecutive runs.
 */
#include "cli/corpus_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace quorvel::cli {

namespace fs = std::filesystem;

namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view lowerEnd)
{
    if (name.size() < lowerEnd.size())
        return false;
    // Only the ASCII capitals of `name` are lowered, so `lowerEnd` must be lowercase: "NOTES.TXT"
    // matches ".txt".
    const std::string_view end = name.substr(name.size() - lowerEnd.size());
    return std::equal(end.begin(), end.end(), lowerEnd.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Adds the text files of `folder` to `corpus`, and those of its subfolders
// when `recursive`; returns how many it added.
std::size_t addFolder(const fs::path& folder, bool recursive, CorpusFiles& corpus)
{
    std::size_t added = 0;
    // Walks depth-first with a stack instead of recursion. A folder that cannot be read stops only
    // its own listing, and the files already added from it are kept.
    std::vector<fs::path> pending = {folder};
    while (!pending.empty()) {
        const fs::path current = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        fs::directory_iterator entry(current, error);
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
            std::error_code ignored; // an entry gone meanwhile is no file
            // Testing for a link first means a link to a folder is never followed. Without
            // `recursive`, folders fall to the branch below and fail is_regular_file.
            if (recursive && !entry->is_symlink(ignored) && entry->is_directory(ignored)) {
                pending.push_back(entry->path());
            } else if (isTextFileName(entry->path().filename().native()) &&
                       entry->is_regular_file(ignored)) {
                corpus.files.push_back(entry->path().native());
                ++added;
            }
        }
        if (error)
            corpus.errors.push_back("Cannot read the folder '" + current.native() +
                                    "': " + error.message());
    }
    return added;
}

} // namespace

bool isTextFileName(std::string_view name)
{
    return endsWithIgnoringCase(name, ".txt") || endsWithIgnoringCase(name, ".rtf");
}

CorpusFiles listCorpusFiles(std::span<const std::string> paths, bool recursive)
{
    CorpusFiles corpus;
    for (const std::string& path : paths) {
        std::error_code error;
        // A missing or unreadable path is no folder, so it is kept as a file and reading it
        // reports the problem.
        if (!fs::is_directory(path, error)) {
            corpus.files.push_back(path);
            continue;
        }
        const std::size_t errorsBefore = corpus.errors.size();
        // The error count must be unchanged, so an unreadable folder gets its error but not this
        // warning as well.
        if (addFolder(path, recursive, corpus) == 0 && corpus.errors.size() == errorsBefore)
            corpus.warnings.push_back("no file ending in .txt or .rtf was found in the folder '" +
                                      path +
                                      (recursive ? "' or its subfolders"
                                                 : "' (--recursive also looks in its subfolders)"));
    }
    // std::string compares its chars as unsigned bytes.
    std::sort(corpus.files.begin(), corpus.files.end());
    corpus.files.erase(std::unique(corpus.files.begin(), corpus.files.end()), corpus.files.end());
    return corpus;
}

std::vector<std::string> filesOfShard(const std::vector<std::string>& files, Shard shard)
{
    // floor(k M / N) without overflow: M = qN + r gives qk + floor(r k / N).
    const uint64_t m = files.size();
    const auto boundary = [&](uint64_t k) {
        // With 10 files in 3 shards, q=3 and r=1: the boundaries 0, 3, 6 and 10 give shards of 3,
        // 3 and 4 files.
        return m / shard.count * k + m % shard.count * k / shard.count;
    };
    const auto first = static_cast<std::ptrdiff_t>(boundary(shard.index - 1));
    const auto last = static_cast<std::ptrdiff_t>(boundary(shard.index));
    return {files.begin() + first, files.begin() + last};
}

} // namespace quorvel::cli
