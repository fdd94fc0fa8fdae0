#pragma once
#include <QString>

// The data roots the benchmarks run on: TOVANEL_ROOT or <build>/root (the default root built by
// scripts/build-root), TOVANEL_FULLSIZE_ROOT or <build>/fullsize (bench/make-fullsize).
QString benchDefaultRoot();
QString benchFullSizeRoot();

// main() of a benchmark that builds windows: an offscreen QApplication unless a platform is
// asked for, then every benchmark given on the command line.
int runWidgetBenchmarks(int argc, char** argv);

// main() of a benchmark without windows: a core application, then every benchmark given on
// the command line.
int runBenchmarks(int argc, char** argv);
