#pragma once

#include "cli/options.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {

// The files a corpus command reads, and what went wrong finding them.
struct CorpusFiles
{
    std::vector<std::string> files;    // sorted by the bytes of their paths, each path once
    std::vector<std::string> errors;   // folders that could not be read, with the reason
    std::vector<std::string> warnings; // folders in which no file was found
};

// Whether a name found in a folder is that of a text: it ends in ".txt" or
// ".rtf", in any letter case.
bool isTextFileName(std::string_view name);

// The files of `paths`. A folder gives the regular files directly in it whose
// names are those of texts, and with `recursive` those of its subfolders at
// any depth too; a symbolic link in a folder is taken when it leads to such
// a file, but a link to a folder is not followed. Their paths are the folder
// as given joined with the names below it. Anything else given is taken as a
// file whatever its name: reading it tells whether it is one.
CorpusFiles listCorpusFiles(std::span<const std::string> paths, bool recursive);

// Shard K of N of M files: those at positions floor((K-1) M / N) up to, not
// including, floor(K M / N). Each shard is a run of consecutive files, the
// shards 1..N in turn give every file once and in order, and their sizes
// differ by at most one.
std::vector<std::string> filesOfShard(const std::vector<std::string>& files, Shard shard);

} // namespace quorvel::cli
