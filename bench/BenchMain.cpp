// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every benchmark: Google Benchmark inside a Qt application on
// the offscreen platform unless QT_QPA_PLATFORM names another. Widgets are
// there when the windows are built; otherwise text layout alone needs fonts.
#ifdef ORENDEL_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
