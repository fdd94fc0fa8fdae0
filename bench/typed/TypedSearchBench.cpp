// The typed content search over every kind on the full-size content root, in MB of searched
// text per second (one MB = a million characters of the searched fields, one character being
// one byte of the code page the content was written in).
//
// The root comes from bench/make-fullsize; give it in TOVANEL_FULLSIZE_ROOT, or leave it at
// <build>/fullsize. Each benchmark is one whole search as the search window runs it: reset of
// the linked tables, the four walks, the results sorted at the end.
#include "BenchSupport.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Table.h"
#include "search/TypedKinds.h"
#include "search/TypedSearch.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct Cursors {
    std::unique_ptr<Table> quraat, links, sourInfo, infoLink, ayatId;
    MemoryTable results;

    explicit Cursors(const QString& root)
    {
        const QString data = QDir(root).filePath(QStringLiteral("data"));
        auto open = [&](const char* file, const char* index) {
            auto t = std::make_unique<Table>();
            t->setFolder(data);
            t->setTableName(QString::fromLatin1(file));
            t->setSchema(contentSchema(QString::fromLatin1(file)));
            t->setIndexName(QString::fromLatin1(index));
            t->open();
            return t;
        };
        quraat = open("Quraat.DAT", "Id");
        links = open("Links.DAT", "id");
        sourInfo = open("SourInfo.DAT", "SouraName");
        infoLink = open("InfoLink.DAT", "id");
        ayatId = open("AlAyatID.DAT", "");
    }

    TypedSearchTables tables()
    {
        return { quraat.get(), links.get(), sourInfo.get(), infoLink.get(), ayatId.get(), &results };
    }
};

Cursors* cursors()
{
    static Cursors* c = nullptr;
    if (!c) {
        const QString root = benchFullSizeRoot();
        if (!QFileInfo::exists(QDir(root).filePath(QStringLiteral("data/InfoLink.DAT"))))
            return nullptr;
        c = new Cursors(root);
    }
    return c;
}

void runSearch(benchmark::State& state, const QString& term, bool exact)
{
    Cursors* c = cursors();
    if (!c) {
        state.SkipWithError("no full-size root: run bench/make-fullsize <build>/fullsize first");
        return;
    }
    TypedSearchOptions options;
    options.term = term;
    options.exact = exact;
    options.checkBoxes = TypedKinds::checkBoxes();
    TypedSearch search(c->tables());
    qint64 chars = 0;
    int rows = 0;
    for (auto _ : state) {
        const TypedSearchResult r = search.run(options);
        if (!r.error.isEmpty()) {
            state.SkipWithError(r.error.toStdString().c_str());
            return;
        }
        chars = r.searchedChars;
        rows = r.rows;
    }
    state.SetBytesProcessed(state.iterations() * chars);
    state.counters["rows"] = rows;
    state.counters["MB"] = double(chars) / 1e6;
    // Searched text in millions of characters per second.
    state.counters["MBps"] = benchmark::Counter(double(chars) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate);
}

// The search as the window runs it, in slices of 10 ms from the event loop: the longest slice
// is how long a press of the stop button can wait to be seen, and stop_ms how long the search
// then takes to end.
void BM_TypedSearchSlices(benchmark::State& state)
{
    Cursors* c = cursors();
    if (!c) {
        state.SkipWithError("no full-size root: run bench/make-fullsize <build>/fullsize first");
        return;
    }
    TypedSearchOptions options;
    options.term = QStringLiteral("الذين");
    options.checkBoxes = TypedKinds::checkBoxes();
    TypedSearch search(c->tables());
    double longest = 0, stopMs = 0;
    int slices = 0, stoppedRows = 0;
    for (auto _ : state) {
        search.begin(options);
        int wholeSlices = 0;
        for (bool more = true; more; ++wholeSlices) {
            QElapsedTimer clock;
            clock.start();
            more = search.advance(10);
            longest = std::max(longest, clock.nsecsElapsed() / 1e6);
            ++slices;
        }
        search.finish();
        // A stop pressed a third of the way in: from the press to the finish with the rows
        // found so far sorted and counted, as the window would show them.
        search.begin(options);
        for (int i = 0; i < wholeSlices / 3 + 1 && search.advance(10); ++i) { }
        QElapsedTimer stopClock;
        stopClock.start();
        search.requestStop();
        while (search.advance(10)) { }
        const TypedSearchResult r = search.finish();
        stopMs = std::max(stopMs, stopClock.nsecsElapsed() / 1e6);
        stoppedRows = r.rows;
    }
    state.counters["stop_ms"] = stopMs;
    state.counters["stopped_rows"] = stoppedRows;
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = double(slices) / double(state.iterations());
}

// A name of the story of Yusuf: a few thousand rows over the whole root.
void BM_TypedSearchRare(benchmark::State& state) { runSearch(state, QStringLiteral("يوسف"), false); }
// The same as a whole word.
void BM_TypedSearchRareExact(benchmark::State& state) { runSearch(state, QStringLiteral("يوسف"), true); }
// A word that occurs nowhere: the cost of reading and probing alone, no result rows.
void BM_TypedSearchAbsent(benchmark::State& state) { runSearch(state, QStringLiteral("زخرفوت"), false); }
// A word found in most records: the cost of building and storing many result lines.
void BM_TypedSearchCommon(benchmark::State& state) { runSearch(state, QStringLiteral("الذين"), false); }

} // namespace

// The rates are of the time on the clock: the lines are built on helper threads, whose time
// the walk's thread does not count.
BENCHMARK(BM_TypedSearchRare)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TypedSearchRareExact)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TypedSearchAbsent)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TypedSearchCommon)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TypedSearchSlices)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
