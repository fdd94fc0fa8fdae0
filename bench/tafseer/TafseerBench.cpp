// The tafseer window on the full-size content root (22 complete works): the collected-tafseer
// command with every band closed and with every work open, and "open every band" from a
// window whose works are all closed. Each iteration includes the repaint of the window.
//
// The root comes from bench/make-fullsize; give it in TOVANEL_FULLSIZE_ROOT, or leave it at
// <build>/fullsize.
#include "BenchSupport.h"
#include "app/Forms.h"
#include "app/TFrmMain.h"
#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// The windows over the full-size root, for the length of one benchmark.
class Session {
public:
    explicit Session(benchmark::State& state)
    {
        if (!QFileInfo(benchFullSizeRoot() + QStringLiteral("/Tfsseer/Data/22")).isDir()) {
            state.SkipWithError("no full-size root: run bench/make-fullsize first");
            return;
        }
        m_previous = QDir::currentPath();
        QDir::setCurrent(benchFullSizeRoot());
        createForms();
        FrmMain->show();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
        m_ok = true;
    }
    ~Session()
    {
        if (!m_ok)
            return;
        destroyForms();
        QDir::setCurrent(m_previous);
    }
    bool ok() const { return m_ok; }

private:
    ScriptedDialogs m_dialogs;
    QString m_previous;
    bool m_ok = false;
};

void go(int id) { AllData->QrTable->locate(QStringLiteral("id"), { id }); }

int openWorks()
{
    int open = 0;
    for (int n = 1; n <= TDM::workCount; ++n)
        open += DM->work(n)->isOpen() ? 1 : 0;
    return open;
}

void BM_CollectedTafseerCommandBandsClosed(benchmark::State& state)
{
    Session session(state);
    if (!session.ok())
        return;
    int id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        FormTfsseer->hide();
        go(id);
        id = id % 6000 + 37;
        state.ResumeTiming();
        FrmBrowser->AdvGlassButton2->click();
        FormTfsseer->repaint();
    }
    // Showing the window costs the collected tafseer alone.
    if (openWorks() != 0)
        state.SkipWithError("a closed band opened its work");
}
BENCHMARK(BM_CollectedTafseerCommandBandsClosed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CollectedTafseerCommandAllOpen(benchmark::State& state)
{
    Session session(state);
    if (!session.ok())
        return;
    FrmBrowser->AdvGlassButton2->click();
    FormTfsseer->AdvGlowButton2->click();
    int id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        go(id);
        id = id % 6000 + 37;
        state.ResumeTiming();
        FrmBrowser->AdvGlassButton2->click();
        FormTfsseer->repaint();
    }
    if (openWorks() != TDM::workCount)
        state.SkipWithError("not every work was open");
}
BENCHMARK(BM_CollectedTafseerCommandAllOpen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OpenAllBands(benchmark::State& state)
{
    Session session(state);
    if (!session.ok())
        return;
    FrmBrowser->AdvGlassButton2->click();
    int id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        FormTfsseer->AdvGlowButton1->click();
        for (int n = 1; n <= TDM::workCount; ++n)
            DM->work(n)->close();
        go(id);
        id = id % 6000 + 37;
        FormTfsseer->repaint();
        state.ResumeTiming();
        FormTfsseer->AdvGlowButton2->click();
        FormTfsseer->repaint();
    }
    if (openWorks() != TDM::workCount)
        state.SkipWithError("open-all left a work closed");
}
BENCHMARK(BM_OpenAllBands)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
