// Start-up to the main window shown, on the default data root: every window and data module
// created in the start-up order, the main window shown and its first activation handled.
#include "BenchSupport.h"
#include "app/Forms.h"
#include "app/TFrmMain.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void BM_StartupToMainWindow(benchmark::State& state)
{
    if (!QDir(benchDefaultRoot()).exists()) {
        state.SkipWithError("no default data root: run scripts/build-root first");
        return;
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(benchDefaultRoot());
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

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
