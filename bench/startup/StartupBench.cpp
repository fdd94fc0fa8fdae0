// Start-up to the main window shown, on the default data root: every window and data module
// created in the start-up order, the main window shown and its first activation handled.
#include "app/Forms.h"
#include "app/TFrmMain.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QString defaultRoot()
{
    if (const char* env = std::getenv("TOVANEL_ROOT"))
        return QString::fromLocal8Bit(env);
    // <build>/bin/bench_x -> <build>/root
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../root");
}

void BM_StartupToMainWindow(benchmark::State& state)
{
    if (!QDir(defaultRoot()).exists()) {
        state.SkipWithError("no default data root: run scripts/build-root first");
        return;
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(defaultRoot());
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        createForms();
        FrmMain->show();
        FrmMain->FormActivate();
        QApplication::processEvents();
        state.PauseTiming();
        destroyForms();
        state.ResumeTiming();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
