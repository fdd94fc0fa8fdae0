// The search in all books on the full-size content root's seven long books: the whole search
// as the books window runs it (the query over every chapter, the grid filled, the first
// result shown and its occurrences marked), and the query alone.
//
// The root comes from bench/make-fullsize; give it in TOVANEL_FULLSIZE_ROOT, or leave it at
// <build>/fullsize.
#include "BenchSupport.h"
#include "books/TBooksForm.h"
#include "platform/table/Query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

bool haveRoot()
{
    return QFileInfo::exists(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data/NewBooks.DAT")));
}

// A word of the story of Yusuf: a few hundred chapters.
const QString rare = QStringLiteral("يوسف");
// A word that occurs nowhere: every chapter read to its end.
const QString absent = QStringLiteral("زخرفوت");
// A word in nearly every chapter: the most rows to carry.
const QString common = QStringLiteral("الذين");

TBooksForm* window()
{
    static std::unique_ptr<TBooksForm> form;
    if (!form) {
        // The window opens its books from the data folder of the working directory.
        QDir::setCurrent(benchFullSizeRoot());
        form = std::make_unique<TBooksForm>();
        form->show();
        form->AdvGlassButton2->click();
    }
    return form.get();
}

void windowSearch(benchmark::State& state, const QString& term)
{
    if (!haveRoot()) {
        state.SkipWithError("no full-size root: run bench/make-fullsize <build>/fullsize first");
        return;
    }
    TBooksForm* form = window();
    form->Edit3->setText(term);
    for (auto _ : state)
        form->AdvGlowButton2->click();
    state.counters["rows"] = form->QryBooks->recordCount();
}

void queryAlone(benchmark::State& state, const QString& term)
{
    if (!haveRoot()) {
        state.SkipWithError("no full-size root: run bench/make-fullsize <build>/fullsize first");
        return;
    }
    Query q;
    q.addTable(QDir(benchFullSizeRoot()).filePath(QStringLiteral("data")), QStringLiteral("NewBooks.dat"));
    q.setSql(QStringLiteral("SELECT * FROM NewBooks WHERE SearchText LIKE :pattern"));
    q.setParam(QStringLiteral(":pattern"), QString(u'%' + term + u'%'));
    for (auto _ : state) {
        q.close();
        q.open();
    }
    state.counters["rows"] = q.recordCount();
}

void BM_BooksSearchRare(benchmark::State& state) { windowSearch(state, rare); }
void BM_BooksSearchAbsent(benchmark::State& state) { windowSearch(state, absent); }
void BM_BooksSearchCommon(benchmark::State& state) { windowSearch(state, common); }
void BM_BooksQueryRare(benchmark::State& state) { queryAlone(state, rare); }
void BM_BooksQueryAbsent(benchmark::State& state) { queryAlone(state, absent); }
void BM_BooksQueryCommon(benchmark::State& state) { queryAlone(state, common); }

} // namespace

BENCHMARK(BM_BooksSearchRare)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BooksSearchAbsent)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BooksSearchCommon)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BooksQueryRare)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BooksQueryAbsent)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BooksQueryCommon)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
