/*
 * Shared entry point and command-line reading for the window benchmarks. QApplication is built
 * first, then Google Benchmark parses its flags, so both take out their own arguments before
 * registration sees the rest.
 */
#include "bench/window/bench_app_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace quorvel::bench {

int RunWindowBenchmarks(int argc, char** argv,
                        const std::function<void(int argc, char** argv)>& registerBenchmarks,
                        const std::function<void()>& release)
{
    // The platform must be chosen before QApplication exists; a value that is already set is
    // written back unchanged.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBenchmarks(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    return 0;
}

std::string OptionValue(int argc, char** argv, std::string_view option)
{
    std::string value;
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with(option))
            value = std::string(arg.substr(option.size()));
    return value;
}

std::string KjvPath(int argc, char** argv)
{
    std::string path = OptionValue(argc, argv, "--kjv=");
    // An empty --kjv= counts as absent, so $QUORVEL_KJV is used in that case too.
    if (path.empty())
        if (const char* env = std::getenv("QUORVEL_KJV"))
            path = env;
    return path;
}

} // namespace quorvel::bench
