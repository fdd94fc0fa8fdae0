// Median time of one Quran text search over the full Quran of a data root, per mode, with and
// without marks, beside a bare SQLite LIKE scan of the same column with the same pattern on a
// connection kept open, the floor that any search through the table store stands on.
//
//   bench_search [--root=DIR] [benchmark options]    (or TOVANEL_ROOT=DIR)
// The root defaults to <build>/root, made by scripts/build-root.
#include "platform/table/Query.h"
#include "search/QuranSearch.h"
#include "search/TextRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

QString g_dataDir;

// The query texts come from the root itself so that the marked forms are spelled as stored.
struct Queries {
    QString plainWord, markedWord, plainPhrase, markedPhrase;
};

Queries loadQueries()
{
    Query q;
    q.addTable(g_dataDir, QStringLiteral("AlAyat.DAT"));
    q.setSql(QStringLiteral("SELECT Ayat, Ayatforsrch FROM AlAyat WHERE SouraNum = 1 AND AyaNum = 2"));
    q.open();
    Queries out;
    out.markedPhrase = TextRoutines::trimmedText(q.valueAt(0, 0).toString());
    out.plainPhrase = TextRoutines::trimmedText(q.valueAt(0, 1).toString());
    out.markedWord = TextRoutines::CommaSplit(out.markedPhrase).value(0);
    out.plainWord = QString::fromUtf8("قال");
    return out;
}

struct Case {
    const char* name;
    SearchMatchMode mode;
    bool marks;
    bool repeats;
};

QString queryFor(const Queries& q, const Case& c)
{
    if (c.mode == SearchMatchMode::Phrase)
        return c.marks ? q.markedPhrase : q.plainPhrase;
    return c.marks ? q.markedWord : q.plainWord;
}

void searchBench(benchmark::State& state, Case c)
{
    static const Queries queries = loadQueries();
    const QString text = queryFor(queries, c);
    QuranSearchOptions o;
    o.mode = c.mode;
    o.withMarks = c.marks;
    o.countRepeats = c.repeats;
    QuranSearch search(g_dataDir);
    int rows = 0;
    for (auto _ : state) {
        rows = search.run(text, o).rowCount;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The same pattern and column through sqlite3 directly: one prepared statement, rows stepped.
// The mapped variant also maps the file into memory, as the store's cursors do: a measure of
// what a query kept open between searches could reach.
void likeBench(benchmark::State& state, Case c, bool mapped)
{
    static const Queries queries = loadQueries();
    QuranSearchOptions o;
    o.mode = c.mode;
    o.withMarks = c.marks;
    const QuranSearchPlan plan = QuranSearch::plan(queryFor(queries, c), o);
    const QByteArray path
        = QFileInfo(QDir(g_dataDir), QStringLiteral("AlAyat.DAT")).absoluteFilePath().toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (mapped)
        sqlite3_exec(db, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    const QByteArray sql
        = QStringLiteral("SELECT rowid FROM AlAyat WHERE %1 LIKE ?").arg(plan.comparedField).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const QByteArray pattern = plan.patterns.value(0).toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// What the store's query would cost if it kept its connection and attachment between opens:
// the statement copied into a temporary table and its row ids read back, as the query does
// now, but on one connection that maps the file and keeps its page cache warm.
void keptQueryBench(benchmark::State& state, Case c)
{
    static const Queries queries = loadQueries();
    QuranSearchOptions o;
    o.mode = c.mode;
    o.withMarks = c.marks;
    const QuranSearchPlan plan = QuranSearch::plan(queryFor(queries, c), o);
    const QByteArray path
        = QFileInfo(QDir(g_dataDir), QStringLiteral("AlAyat.DAT")).absoluteFilePath().toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray attach = "ATTACH DATABASE 'file:" + path + "?mode=ro' AS f1";
    sqlite3_exec(db, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA f1.mmap_size = 268435456", nullptr, nullptr, nullptr);
    const QByteArray create = "CREATE TEMP TABLE r AS " + plan.sql.toUtf8();
    sqlite3_stmt* make = nullptr;
    sqlite3_stmt* drop = nullptr;
    sqlite3_stmt* rowids = nullptr;
    int rows = 0;
    for (auto _ : state) {
        sqlite3_prepare_v2(db, create.constData(), -1, &make, nullptr);
        const QByteArray pattern = plan.patterns.value(0).toUtf8();
        sqlite3_bind_text(make, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        sqlite3_step(make);
        sqlite3_finalize(make);
        sqlite3_prepare_v2(db, "SELECT rowid FROM temp.r", -1, &rowids, nullptr);
        rows = 0;
        while (sqlite3_step(rowids) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(rowids);
        sqlite3_prepare_v2(db, "DROP TABLE temp.r", -1, &drop, nullptr);
        sqlite3_step(drop);
        sqlite3_finalize(drop);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

const Case kCases[] = {
    { "exact", SearchMatchMode::ExactWord, false, false },
    { "exact_marks", SearchMatchMode::ExactWord, true, false },
    { "part", SearchMatchMode::PartOfWord, false, false },
    { "part_marks", SearchMatchMode::PartOfWord, true, false },
    { "phrase", SearchMatchMode::Phrase, false, false },
    { "phrase_marks", SearchMatchMode::Phrase, true, false },
    { "part_repeats", SearchMatchMode::PartOfWord, false, true },
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString root = qEnvironmentVariable("TOVANEL_ROOT");
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--root=", 7) == 0)
            root = QString::fromLocal8Bit(argv[i] + 7);
    }
    if (root.isEmpty())
        root = QCoreApplication::applicationDirPath() + QStringLiteral("/../root");
    g_dataDir = QDir::cleanPath(root + QStringLiteral("/data"));
    if (!QFileInfo(g_dataDir + QStringLiteral("/AlAyat.DAT")).isFile()) {
        std::fprintf(stderr, "no AlAyat.DAT in %s; build a root with scripts/build-root <build>\n",
            qPrintable(g_dataDir));
        return 1;
    }
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("search/") + c.name).c_str(), searchBench, c)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        if (c.repeats)
            continue;
        benchmark::RegisterBenchmark((std::string("kept_query/") + c.name).c_str(), keptQueryBench, c)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        for (const bool mapped : { false, true }) {
            const std::string name = std::string(mapped ? "sqlite_like_mapped/" : "sqlite_like/") + c.name;
            benchmark::RegisterBenchmark(name.c_str(), likeBench, c, mapped)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    // Our --root= is not a benchmark flag: take it out before the library reads the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--root=", 7) != 0)
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
