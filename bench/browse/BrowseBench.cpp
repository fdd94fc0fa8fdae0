// One aya move with every after-move handler and the repaint of the aya view, over the whole
// of sura 2 on the default data root, with the browser shown.
#include "BenchSupport.h"
#include "app/Forms.h"
#include "app/TFrmMain.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void BM_AyaMoveOverSura2(benchmark::State& state)
{
    if (!QDir(benchDefaultRoot()).exists()) {
        state.SkipWithError("no default data root: run scripts/build-root first");
        return;
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(benchDefaultRoot());
    ScriptedDialogs dialogs;
    createForms();
    FrmMain->show();
    FrmBrowser->show();
    FrmBrowser->FormActivate();
    Table* ayas = AllData->QrTable;
    ayas->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 1 });
    for (auto _ : state) {
        if (AllData->CurrentSouraNum != 2) {
            state.PauseTiming();
            ayas->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 1 });
            state.ResumeTiming();
        }
        FrmBrowser->NxtBtn->click();
        FrmBrowser->rtfAyatBrowser->viewport()->repaint();
    }
    destroyForms();
    QDir::setCurrent(previous);
}
// 285 moves: the whole of sura 2 once; the median over repetitions is what is reported.
BENCHMARK(BM_AyaMoveOverSura2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(285)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
