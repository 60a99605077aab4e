#pragma once
// A benchmark's process set up the way the game's executable sets up its own, so a figure is
// what the game would spend: the heap on large pages before anything is made.
#include <benchmark/benchmark.h>

#include "engine/platform/native/LargePages.h"

/// BENCHMARK_MAIN for a benchmark of the game's code.
#define DEEPVEIN_BENCHMARK_MAIN()                                           \
    int main(int argc, char** argv) {                                       \
        dv::UseLargeHeapPages();                                            \
        ::benchmark::Initialize(&argc, argv);                               \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        ::benchmark::RunSpecifiedBenchmarks();                              \
        ::benchmark::Shutdown();                                            \
        return 0;                                                           \
    }                                                                       \
    static_assert(true, "a semicolon follows the macro")
