/*
 * Finds the data roots from the environment or beside the build's bin folder, and runs the
 * benchmarks under a Qt application object that outlives them.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QString rootFrom(const char* variable, const QString& besideBin)
{
    // An empty variable counts as unset. The fallback needs the application object, which knows
    // the program's folder.
    const QByteArray env = qgetenv(variable);
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // <build>/bin/bench_x -> <build>/<besideBin>
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../") + besideBin);
}

} // namespace

QString benchDefaultRoot() { return rootFrom("TOVANEL_ROOT", QStringLiteral("root")); }

QString benchFullSizeRoot() { return rootFrom("TOVANEL_FULLSIZE_ROOT", QStringLiteral("fullsize")); }

int runWidgetBenchmarks(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform while being constructed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int runBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
