#pragma once

namespace quorvel::cli {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, as
// command-line tools do at start: otherwise the next file opened would take
// its number, and messages meant for standard error would go into the -o
// file. Call before anything opens a file.
void openClosedStandardDescriptors();

} // namespace quorvel::cli
