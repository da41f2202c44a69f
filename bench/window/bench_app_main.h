#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvel::bench {

// The main of a window benchmark: Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, a QApplication and Google Benchmark set up
// from the command line, then `registerBenchmarks` given what Qt and Google
// Benchmark left of the arguments, the benchmarks the command line selects
// run, and `release` while the application still exists, so that the windows
// and images the benchmarks kept go before it. Returns main's exit code.
int RunWindowBenchmarks(int argc, char** argv,
                        const std::function<void(int argc, char** argv)>& registerBenchmarks,
                        const std::function<void()>& release);

// The value of the last argument that starts with `option` (such as
// "--kjv="), or empty when there is none.
std::string OptionValue(int argc, char** argv, std::string_view option);

// The King James Bible's path: --kjv=PATH, else $QUORVEL_KJV, else empty.
std::string KjvPath(int argc, char** argv);

} // namespace quorvel::bench
