// The whole-Quran report of the readings and meanings on the full-size content root: the time
// until the first page of the preview can be shown, and the time to the finished PDF file with
// its size and page count.
//
// The root comes from bench/make-fullsize; give it in TOVANEL_FULLSIZE_ROOT, or leave it at
// <build>/fullsize. The preview shows its first page as soon as that page is laid out and
// lays out the rest afterwards on the event loop: the first figure is the layout of page one
// plus its drawing, the second the layout of every page (when the count is final).
#include "BenchSupport.h"
#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportRenderer.h"
#include "print/AyaReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

bool haveRoot(benchmark::State& state)
{
    if (QFileInfo::exists(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data/Links.DAT"))))
        return true;
    state.SkipWithError("no full-size root: run bench/make-fullsize first");
    return false;
}

void chooseWholeQuranReadings(AyaReport& report)
{
    report.setContent(*AyaReport::content(QStringLiteral("N37")));
    report.open();
    report.setScope(AyaReport::Scope::All);
}

ReportDocument wholeQuranReadings(AyaReport& report)
{
    chooseWholeQuranReadings(report);
    return report.build();
}

void BM_WholeQuranReadingsFirstPreviewPage(benchmark::State& state)
{
    if (!haveRoot(state))
        return;
    for (auto _ : state) {
        AyaReport report(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")));
        chooseWholeQuranReadings(report);
        // What the print command does before the preview shows.
        std::unique_ptr<ReportLayoutJob> job(report.startLayout());
        if (!job->waitForPages(1)) {
            state.SkipWithError("no first page");
            return;
        }
        // The preview's fitted page on an 800 x 600 window is about 70 dots per inch.
        const QImage first = ReportRenderer::renderPage(job->document(), 0, 70);
        benchmark::DoNotOptimize(first.constBits());
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeQuranReadingsFirstPreviewPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WholeQuranReadingsLayout(benchmark::State& state)
{
    if (!haveRoot(state))
        return;
    int pages = 0;
    for (auto _ : state) {
        AyaReport report(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")));
        const ReportDocument document = wholeQuranReadings(report);
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WholeQuranReadingsLayout)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The layout on the event loop after the first page, as the open preview runs it: the time to
// the final page count, and the longest turn of the event loop it takes (the window waits
// that long at worst for a key or a paint).
void BM_WholeQuranReadingsLayoutOnTheEventLoop(benchmark::State& state)
{
    if (!haveRoot(state))
        return;
    double longest = 0;
    int turns = 0;
    for (auto _ : state) {
        AyaReport report(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")));
        chooseWholeQuranReadings(report);
        std::unique_ptr<ReportLayoutJob> job(report.startLayout());
        job->waitForPages(1);
        QElapsedTimer turn;
        while (job->isRunning()) {
            turn.start();
            QCoreApplication::processEvents();
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
            ++turns;
        }
        if (!job->isFinished()) {
            state.SkipWithError("the layout did not finish");
            return;
        }
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["turns"] = turns;
}
BENCHMARK(BM_WholeQuranReadingsLayoutOnTheEventLoop)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// As the preview and the command line write it: each page as soon as it is laid out.
void BM_WholeQuranReadingsPdf(benchmark::State& state)
{
    if (!haveRoot(state))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quran.pdf"));
    int pages = 0;
    for (auto _ : state) {
        AyaReport report(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")));
        chooseWholeQuranReadings(report);
        std::unique_ptr<ReportLayoutJob> job(report.startLayout());
        if (!ReportRenderer::writePdf(*job, path)) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
        pages = job->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_WholeQuranReadingsPdf)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A report laid out whole first, then written (the preview's save once its layout is done).
void BM_WholeQuranReadingsPdfAfterLayout(benchmark::State& state)
{
    if (!haveRoot(state))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quran.pdf"));
    for (auto _ : state) {
        AyaReport report(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")));
        const ReportDocument document = wholeQuranReadings(report);
        if (!ReportRenderer::writePdf(document, path)) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    }
    state.counters["pdf_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_WholeQuranReadingsPdfAfterLayout)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The longest sura (Al-Baqara) laid out whole, then written: a print or a save from a preview
// whose layout has ended.
void BM_LongestSuraReadingsPdfAfterLayout(benchmark::State& state)
{
    if (!haveRoot(state))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sura.pdf"));
    int pages = 0;
    for (auto _ : state) {
        AyaReport report(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")));
        report.setContent(*AyaReport::content(QStringLiteral("N37")));
        report.open();
        report.setScope(AyaReport::Scope::Sura, {}, 2);
        const ReportDocument document = report.build();
        if (!ReportRenderer::writePdf(document, path)) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LongestSuraReadingsPdfAfterLayout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
