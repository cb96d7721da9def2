#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// Runs the benchmarks of a program that opens windows: an application on
// the offscreen platform, so no display is needed.
inline int RunOffscreenBenchmarks(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
