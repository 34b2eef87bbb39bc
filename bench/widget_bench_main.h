// The main of a benchmark program that drives real widgets.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

namespace quirandelle {

// Runs the registered benchmarks inside a QApplication (offscreen unless a
// platform is named) and calls `free_widgets` before the application goes:
// widgets that outlive it crash at exit.
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& free_widgets) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  free_widgets();
  return 0;
}

}  // namespace quirandelle
