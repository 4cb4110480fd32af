// The run of a benchmark of the window side: the toolkit offscreen, then every benchmark of the file.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace zt::bench {

inline int GuiBenchmarksLaufen(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zt::bench
