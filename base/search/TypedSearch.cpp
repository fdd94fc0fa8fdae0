#include "search/TypedSearch.h"

#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "search/LetterFolding.h"
#include "search/TextRoutines.h"
#include "search/TypedFieldProbe.h"
#include "search/TypedKinds.h"
#include "search/TypedResultLine.h"
#include "store/ContentSchemas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QElapsedTimer& walkClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

// Cuts a table's master link and restricts it to one sura for a walk, and puts both back;
// the destructor puts them back too when the walk ended by an error.
class WalkScope {
public:
    explicit WalkScope(Table* table)
        : m_table(table)
        , m_master(table->masterSource())
        , m_masterFields(table->masterFields())
        , m_filter(table->filter())
        , m_filtered(table->isFiltered())
    {
        if (m_master)
            m_table->setMasterSource(nullptr);
    }
    ~WalkScope()
    {
        try {
            restore();
        } catch (...) {
            // Already on an error path: the reset at the end reopens the table anyway.
        }
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

    void restrictIds(const QString& idField, int from, int to)
    {
        // A range on the index when it leads with the id, which keeps the walk in index order
        // and costs nothing; otherwise a filter of the same meaning.
        const QStringList keys = m_table->indexFields();
        if (!keys.isEmpty() && keys.first().compare(idField, Qt::CaseInsensitive) == 0) {
            m_table->setRange({ from }, { to });
        } else {
            m_changedFilter = true;
            m_table->setFilter(u"%1 >= %2 and %1 <= %3"_s.arg(idField).arg(from).arg(to));
            m_table->setFiltered(true);
        }
    }
    void restrictEqual(const QString& field, int value)
    {
        m_changedFilter = true;
        m_table->setFilter(u"%1 = %2"_s.arg(field).arg(value));
        m_table->setFiltered(true);
    }

    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        if (!m_table)
            return;
        if (m_table->isOpen())
            m_table->cancelRange();
        if (m_changedFilter) {
            m_table->setFiltered(false);
            m_table->setFilter(m_filter);
            m_table->setFiltered(m_filtered);
        }
        if (m_master)
            m_table->setMasterSource(m_master, m_masterFields);
    }

private:
    QPointer<Table> m_table;
    QPointer<DataSource> m_master;
    QString m_masterFields;
    QString m_filter;
    bool m_filtered;
    bool m_changedFilter = false;
    bool m_restored = false;
};

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A row's id from its text in the store: a whole number, also one stored as a real ("12.0"),
// is read in place; anything else as the store converts it.
qlonglong idOf(QByteArrayView text, const Table* table, int row, int field)
{
    bool whole = false;
    const qlonglong id = text.toLongLong(&whole);
    if (whole)
        return id;
    const double d = text.toDouble(&whole);
    if (whole && d == std::trunc(d) && std::abs(d) < 9.0e15)
        return qlonglong(d);
    return table->valueAt(row, field).toLongLong();
}

// The same from the scan's record: a whole number stored as one is taken as it is, without
// its text.
qlonglong idOf(const Dataset::TextScan& scan, int slot, const Table* table, int row, int field)
{
    if (const std::optional<qint64> id = scan.storedWholeNumber(slot))
        return *id;
    return idOf(scan.storedText(slot), table, row, field);
}

// The largest content file a walk reads through its table's own mapping; the typed search
// walks every table of a full-size root within about a hundred MiB so.
constexpr qint64 kMappedWalkBytes = 48 * 1024 * 1024;

// The lines of the records that may hold the term are built on helper threads while the walk
// goes on (TypedSearchHooks::lineBatchBytes); at most kBatchesInFlight batches wait at once,
// so the memory of a whole search run at once stays bounded. A slice ends once all of its
// lines are built.
constexpr int kBatchesInFlight = 8;
// The blocks of rows waiting to be stored, at most.
constexpr int kInsertsWaiting = 16;

// The one-sura restriction: the ids of the sura's ayas and its number.
struct Restriction {
    bool active = false;
    int souraNum = 0;
    int idStart = 0;
    int idEnd = 0;
};

// A kind of the table being walked: its searched field, its id field and which of the scan's
// number fields the id is.
struct Column {
    int field;
    int id;
    int idSlot;
    const TypedKind* kind;
};

// The records a walk of the table will visit, as the store counts them before the walk cuts
// the table's link to the aya cursor; only a guide for the progress shown.
qint64 recordsToWalk(Table* table, const TypedKind& kind, const Restriction& restriction)
{
    try {
        if (!table->isOpen())
            return 0;
        if (!restriction.active)
            return table->storedRowCount();
        if (kind.idField.compare(u"SouraNum"_s, Qt::CaseInsensitive) == 0)
            return table->storedRowCount(kind.idField, restriction.souraNum, restriction.souraNum);
        return table->storedRowCount(kind.idField, restriction.idStart, restriction.idEnd);
    } catch (const std::exception&) {
        return 0; // the walk itself says what is wrong
    }
}

} // namespace

// A record that may hold the term: where its field, as stored, lies in the batch's text.
struct TypedSearch::Candidate {
    const TypedKind* kind;
    qlonglong id;
    qsizetype from;
    qsizetype size;
    qsizetype hint;
};

// A batch of them, built by whichever thread claims it first: a helper, or the walk's own
// thread when it needs the lines and no helper has begun. The fields lie one after the other
// in one buffer, and the rows come out as the results take them.
struct TypedSearch::LineBatch {
    std::vector<Candidate> candidates;
    QByteArray text;
    QList<QVariantList> rows;
    qint64 characters = 0; // of the fields, counted on the way
    QString pattern;
    bool exact = false;
    bool fold = false;
    int width = 0;
    std::atomic<bool> claimed { false };
    std::promise<void> built;
    std::future<void> ready = built.get_future();

    void add(const TypedKind* kind, qlonglong id, QByteArrayView field, qsizetype hint)
    {
        candidates.push_back({ kind, id, text.size(), field.size(), hint });
        text.append(field.data(), field.size());
    }
    void build() noexcept
    {
        for (const Candidate& c : candidates)
            characters += TypedFieldProbe::characterCount(QByteArrayView(text).sliced(c.from, c.size));
        try {
            rows.reserve(qsizetype(candidates.size()));
            for (const Candidate& c : candidates) {
                const QByteArrayView field = QByteArrayView(text).sliced(c.from, c.size);
                const std::optional<QString> line = TypedResultLine::build(field, pattern, exact, width,
                    c.hint, fold);
                if (line)
                    rows.append(QVariantList { c.kind->itemName, c.id, *line });
            }
        } catch (...) {
            rows.clear(); // out of memory only
        }
        built.set_value();
    }
    bool claim() { return !claimed.exchange(true); }
};

// The state of a running search between two slices.
struct TypedSearch::Walk {
    TypedSearchResult result;
    Restriction restriction;
    QString pattern;
    bool exact = false;
    bool fold = false;
    QByteArray foldedField; // the field being probed, folded
    int width = 0; // the characters of a line that the results keep
    QList<int> ticked; // per table of the walk order, the kinds ticked (in table order)
    QList<QList<int>> kindsOfTable;
    QList<Table*> tables;
    QList<qint64> records; // per table, its records (counted in the store until it begins)
    qint64 done = 0; // records visited
    int next = 0; // the next table of the walk order to begin
    bool over = false;
    bool busy = false;
    bool resultsSuspended = false;
    bool resultsBatched = false;
    bool infoHooked = false;

    // The table being walked.
    Table* table = nullptr;
    std::unique_ptr<WalkScope> scope;
    std::unique_ptr<Dataset::TextScan> scan;
    std::optional<TypedFieldProbe> probe;
    QList<Column> columns;
    // The batches of the running slice whose lines are being built, in walk order, and the
    // one being filled.
    std::deque<std::shared_ptr<LineBatch>> batches;
    std::shared_ptr<LineBatch> filling;
    qsizetype fillingBytes = 0;
    // The rows found in the running slice, added to the results together at its end.
    QList<QVariantList> found;
    // The rows being stored on the inserting thread: its error, blocks waiting, and whether
    // the slice stored any. Null where SQLite was built for one thread only.
    struct Inserts {
        QString error;
        QSemaphore places { kInsertsWaiting };
    };
    std::shared_ptr<Inserts> inserts;
    bool inserted = false;
    int settleMs = 0; // how long the end of the last slice waited for them
};

TypedSearch::TypedSearch(const TypedSearchTables& tables, TypedSearchHooks hooks)
    : m_tables(tables)
    , m_hooks(std::move(hooks))
{
    for (QObject* t : std::initializer_list<QObject*> { tables.quraat, tables.links, tables.sourInfo,
             tables.infoLink, tables.ayatId, tables.results })
        m_guards << QPointer<QObject>(t);
}

void TypedSearch::forgetDeletedTables()
{
    auto forget = [&](auto*& table, int i) {
        if (table && !m_guards[i])
            table = nullptr;
    };
    forget(m_tables.quraat, 0);
    forget(m_tables.links, 1);
    forget(m_tables.sourInfo, 2);
    forget(m_tables.infoLink, 3);
    forget(m_tables.ayatId, 4);
    forget(m_tables.results, 5);
}

void TypedSearch::resetLinkedTables(const TypedSearchTables& tables)
{
    Table* const cancelOrder[] = { tables.quraat, tables.infoLink, tables.sourInfo, tables.links };
    for (Table* t : cancelOrder) {
        if (t && t->isOpen())
            t->cancelRange();
    }
    Table* const reopenOrder[] = { tables.links, tables.quraat, tables.infoLink, tables.sourInfo };
    for (Table* t : reopenOrder) {
        if (t)
            t->close();
    }
    for (Table* t : reopenOrder) {
        if (t)
            t->open();
    }
}

void TypedSearch::prepareResults(MemoryTable* results)
{
    if (!results)
        return;
    if (!results->exists())
        results->createTable(contentSchema(u"ResultsTb"));
    if (!results->isOpen())
        results->open();
}

void TypedSearch::pumpEvents(bool force)
{
    if (!m_hooks.processEvents)
        return;
    const qint64 now = walkClock().elapsed();
    if (!force && m_hooks.eventSliceMs > 0 && now - m_lastPump < m_hooks.eventSliceMs)
        return;
    m_lastPump = now;
    m_hooks.processEvents();
}

TypedSearch::~TypedSearch()
{
    // A search dropped half way still puts the tables back.
    if (m_running) {
        try {
            finish();
        } catch (...) { }
    }
}

TypedSearchResult TypedSearch::run(const TypedSearchOptions& options)
{
    if (!begin(options)) {
        TypedSearchResult none;
        return none;
    }
    const int slice = std::max(0, m_hooks.eventSliceMs);
    while (advance(m_hooks.processEvents ? slice : 1000)) {
        try {
            pumpEvents(false);
        } catch (const std::exception& e) {
            fail(errorText(e));
        } catch (...) {
            fail(u"the search failed"_s);
        }
    }
    return finish();
}

void TypedSearch::fail(const QString& error)
{
    if (m_walk)
        failWalk(*m_walk, error);
}

void TypedSearch::failWalk(Walk& w, const QString& error)
{
    if (w.result.error.isEmpty())
        w.result.error = error;
    w.over = true;
}

bool TypedSearch::begin(const TypedSearchOptions& options)
{
    const QString term = TextRoutines::trimmedText(options.term);
    if (term.isEmpty() || m_running)
        return false;
    m_walk = std::make_unique<Walk>();
    Walk& w = *m_walk;
    w.result.started = true;
    m_running = true;
    m_stop = false;

    MemoryTable* const results = m_tables.results;
    try {
        resetLinkedTables(m_tables);
        if (m_hooks.busyPointer) {
            w.busy = true;
            m_hooks.busyPointer(true);
        }
        pumpEvents(true);

        // Rows stay in the order they are added while the search runs; the grid is refreshed
        // once at the end instead of after every row.
        prepareResults(results);
        if (results) {
            // Emptied first, so that the view of the rows of the last search is not read again
            // in the order of the rows added.
            results->emptyTable();
            results->setIndexName(QString());
            results->disableControls();
            w.resultsSuspended = true;
            results->beginBatch();
            w.resultsBatched = true;
            // Rows are stored from a thread of the search's own only where SQLite lets a
            // connection pass from one thread to another. Connections are opened without their
            // own lock (SqliteDb), so the results' connection must never be used by two threads
            // at once: while a slice runs only the inserting thread touches it, and the walk's
            // thread comes back to it only once settleInserts has waited for every block.
            if (sqlite3_threadsafe() != 0)
                w.inserts = std::make_shared<Walk::Inserts>();
        }

        const QString suraName = TextRoutines::trimmedText(options.suraName);
        if (options.oneSura && !suraName.isEmpty()) {
            Dataset* ids = m_tables.ayatId;
            if (!ids)
                throw StoreError(u"AlAyatID.DAT"_s, u"AlAyatID"_s, {},
                    u"no sura table to find \"%1\" in"_s.arg(suraName));
            if (!ids->isOpen())
                ids->open();
            if (!ids->locate(u"SouraName"_s, { suraName }))
                throw StoreError(ids->fileLabel(), ids->sqlTableName(), u"SouraName"_s,
                    u"no sura named \"%1\""_s.arg(suraName));
            w.restriction.active = true;
            w.restriction.souraNum = ids->fieldByName(u"SouraNum").asInteger();
            w.restriction.idStart = ids->fieldByName(u"IdStart").asInteger();
            w.restriction.idEnd = ids->fieldByName(u"IdEnd").asInteger();
        }

        // The ticked kinds, grouped by table in walk order.
        QList<bool> ticked(TypedKinds::all().size(), false);
        for (const QString& box : options.checkBoxes) {
            const int k = TypedKinds::indexOfCheckBox(box);
            if (k >= 0)
                ticked[k] = true;
        }
        w.pattern = TypedResultLine::pattern(term, options.exact);
        w.exact = options.exact;
        w.fold = options.fold;
        if (const FieldDef* text = contentSchema(u"ResultsTb").field(u"text"))
            w.width = text->size;
        for (const QString& file : TypedKinds::tableFiles()) {
            QList<int> kinds;
            for (int k = 0; k < ticked.size(); ++k) {
                if (ticked[k] && TypedKinds::all()[k].tableFile == file)
                    kinds << k;
            }
            Table* table = nullptr;
            if (file == u"Quraat.DAT"_s)
                table = m_tables.quraat;
            else if (file == u"Links.DAT"_s)
                table = m_tables.links;
            else if (file == u"SourInfo.DAT"_s)
                table = m_tables.sourInfo;
            else if (file == u"InfoLink.DAT"_s)
                table = m_tables.infoLink;
            if (kinds.isEmpty() || !table)
                continue;
            w.tables << table;
            w.kindsOfTable << kinds;
            w.records << recordsToWalk(table, TypedKinds::all()[kinds.first()], w.restriction);
        }
    } catch (const std::exception& e) {
        fail(errorText(e));
    } catch (...) {
        fail(u"the search failed"_s);
    }
    return true;
}

TypedSearch::Progress TypedSearch::progress() const
{
    Progress p;
    if (!m_walk)
        return p;
    p.done = m_walk->done;
    for (const qint64 n : m_walk->records)
        p.total += n;
    p.total = std::max(p.total, p.done);
    return p;
}

bool TypedSearch::startTable()
{
    Walk& w = *m_walk;
    if (w.next >= w.tables.size()) {
        w.over = true;
        return false;
    }
    if (m_stop) {
        w.result.stopped = true;
        w.over = true;
        return false;
    }
    Table* const table = w.tables[w.next];
    const QList<int>& kinds = w.kindsOfTable[w.next];
    ++w.next;
    if (table == m_tables.infoLink) {
        w.infoHooked = true;
        if (m_hooks.beforeInfoLinkWalk)
            m_hooks.beforeInfoLinkWalk();
    }
    if (!table->isOpen())
        table->open();
    w.table = table;
    w.scope = std::make_unique<WalkScope>(table);
    const QList<TypedKind>& all = TypedKinds::all();
    const TypedKind& first = all[kinds.first()];
    if (w.restriction.active) {
        if (first.idField.compare(u"SouraNum"_s, Qt::CaseInsensitive) == 0)
            w.scope->restrictEqual(first.idField, w.restriction.souraNum);
        else
            w.scope->restrictIds(first.idField, w.restriction.idStart, w.restriction.idEnd);
    }

    w.records[w.next - 1] = table->recordCount();

    // The fields are read as the store holds them; only those that pass the probe are
    // converted and cleaned, which is where a search over every record spends its time.
    // The ids come along in the same pass, each id field once (the kinds of a table mostly
    // share one); an id that does not read as a whole number is taken from the row as the
    // store converts it.
    w.columns.clear();
    QVector<int> fields;
    for (int k : kinds) {
        const TypedKind& kind = all[k];
        // fieldByName names the file and the field when the table lacks one.
        table->fieldByName(kind.field);
        table->fieldByName(kind.idField);
        w.columns << Column { table->fieldIndex(kind.field), table->fieldIndex(kind.idField), 0, &kind };
        fields << w.columns.last().field;
    }
    QVector<int> ids;
    for (Column& column : w.columns) {
        qsizetype slot = ids.indexOf(column.id);
        if (slot < 0) {
            slot = ids.size();
            ids << column.id;
        }
        column.idSlot = int(slot);
    }
    w.probe.emplace(w.fold ? LetterFolding::fold(w.pattern) : w.pattern);
    // A large file is read past the mapping: the walk reads most of it once, and mapped it
    // would stay counted in the memory of the process. A small one is read where it is mapped
    // already, which spares a read call per page.
    const bool large = QFileInfo(table->filePath()).size() > kMappedWalkBytes;
    w.scan = std::make_unique<Dataset::TextScan>(*table, fields,
        large ? Dataset::Reading::Unmapped : Dataset::Reading::Shared, ids);
    return true;
}

void TypedSearch::endTable()
{
    Walk& w = *m_walk;
    w.scan.reset();
    if (w.scope) {
        // Put back on the way out; an error here ends the search as any other.
        std::unique_ptr<WalkScope> scope = std::move(w.scope);
        scope->restore();
    }
    w.table = nullptr;
}

bool TypedSearch::advance(int sliceMs)
{
    if (!m_running || !m_walk)
        return false;
    Walk& w = *m_walk;
    // The lines still being built and the rows still being stored are waited for at the end
    // of the slice: the walk leaves them the time they took at the end of the slice before.
    QElapsedTimer clock;
    clock.start();
    const bool more = walkSlice(sliceMs > 0 ? std::max(1, sliceMs - w.settleMs) : 0);
    const qint64 walked = clock.elapsed();
    buildLines(w);
    addFound(w);
    settleInserts(w);
    w.settleMs = int(std::min<qint64>(clock.elapsed() - walked, sliceMs / 2));
    return more && !w.over;
}

std::shared_ptr<TypedSearch::LineBatch> TypedSearch::newBatch(const Walk& w) const
{
    auto batch = std::make_shared<LineBatch>();
    batch->text.reserve(std::min<qsizetype>(m_hooks.lineBatchBytes, 1024 * 1024) + 4096);
    batch->pattern = w.pattern;
    batch->exact = w.exact;
    batch->fold = w.fold;
    batch->width = w.width;
    return batch;
}

void TypedSearch::handOver(Walk& w)
{
    if (!w.filling)
        return;
    // The rows of the batches built already go to be stored while the walk goes on.
    while (!w.batches.empty()
        && w.batches.front()->ready.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takeBuilt(w, 1);
    if (int(w.batches.size()) >= kBatchesInFlight)
        takeBuilt(w, 1);
    std::shared_ptr<LineBatch> batch = std::move(w.filling);
    w.filling.reset();
    w.fillingBytes = 0;
    if (lineThreads().maxThreadCount() > 0) {
        // The helper holds the batch: it may come to it after the walk built it itself.
        lineThreads().start([batch] {
            if (batch->claim())
                batch->build();
        });
    }
    w.batches.push_back(std::move(batch));
}

void TypedSearch::takeBuilt(Walk& w, qsizetype count)
{
    for (; count > 0 && !w.batches.empty(); --count) {
        const std::shared_ptr<LineBatch> batch = std::move(w.batches.front());
        w.batches.pop_front();
        if (batch->claim())
            batch->build();
        batch->ready.wait();
        w.result.searchedChars += batch->characters;
        if (!m_tables.results)
            continue;
        w.found.append(std::move(batch->rows));
        // Stored as they come, the rows take far less memory than held as they are.
        addFound(w);
    }
}

void TypedSearch::buildLines(Walk& w)
{
    // The slice's last batch is built here: the walk waits for its lines anyway.
    if (w.filling) {
        w.batches.push_back(std::move(w.filling));
        w.filling.reset();
        w.fillingBytes = 0;
    }
    takeBuilt(w, qsizetype(w.batches.size()));
}

QThreadPool& TypedSearch::lineThreads()
{
    if (!m_lineThreads) {
        m_lineThreads = std::make_unique<QThreadPool>();
        // Three helpers at most: beyond them the walk itself, on this thread, is the limit.
        m_lineThreads->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 0, 3));
        m_lineThreads->setExpiryTimeout(2000);
    }
    return *m_lineThreads;
}

void TypedSearch::addFound(Walk& w)
{
    if (w.found.isEmpty())
        return;
    QList<QVariantList> found = std::exchange(w.found, {});
    MemoryTable* const results = m_tables.results;
    if (!results)
        return;
    // The rows are stored on a thread of their own while the walk goes on, one block after the
    // other in the order found; the walk's thread only moves the table to them once a slice
    // is over (settleInserts). Nothing else reads the table while a slice runs.
    if (!w.inserts) {
        try {
            results->appendRows(found);
        } catch (const std::exception& e) {
            failWalk(w, errorText(e));
        } catch (...) {
            failWalk(w, u"the search failed"_s);
        }
        return;
    }
    // At most kInsertsWaiting blocks wait: the walk waits for a place beyond them.
    w.inserts->places.acquire();
    w.inserted = true;
    inserter().start([results, inserts = w.inserts, rows = std::move(found)] {
        if (inserts->error.isEmpty()) {
            try {
                results->insertRows(rows);
            } catch (const std::exception& e) {
                inserts->error = errorText(e);
            } catch (...) {
                inserts->error = u"the search failed"_s;
            }
        }
        inserts->places.release();
    });
}

void TypedSearch::settleInserts(Walk& w)
{
    if (!w.inserts)
        return;
    inserter().waitForDone();
    if (!w.inserts->error.isEmpty()) {
        const QString error = std::exchange(w.inserts->error, {});
        failWalk(w, error);
    }
    if (w.inserted && m_tables.results) {
        w.inserted = false;
        try {
            m_tables.results->showLastRow();
        } catch (const std::exception& e) {
            failWalk(w, errorText(e));
        } catch (...) {
            failWalk(w, u"the search failed"_s);
        }
    }
}

QThreadPool& TypedSearch::inserter()
{
    if (!m_inserter) {
        m_inserter = std::make_unique<QThreadPool>();
        // One thread: the blocks are stored in the order they were found.
        m_inserter->setMaxThreadCount(1);
        m_inserter->setExpiryTimeout(2000);
    }
    return *m_inserter;
}

bool TypedSearch::walkSlice(int sliceMs)
{
    Walk& w = *m_walk;
    QElapsedTimer clock;
    clock.start();
    bool visited = false;
    try {
        while (!w.over) {
            if (!w.scan) {
                if (!startTable())
                    break;
            }
            if (m_stop) {
                w.result.stopped = true;
                w.over = true;
                break;
            }
            TypedSearchResult& result = w.result;
            Table* const table = w.table;
            const TypedFieldProbe& probe = *w.probe;
            const QList<Column>& columns = w.columns;
            const bool more = w.scan->run([&](int row, const QByteArrayView* texts) {
                visited = true;
                ++w.done;
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    const Column& column = columns[i];
                    const QByteArrayView utf8 = texts[i];
                    qint64 characters = 0;
                    qsizetype hint = 0;
                    bool may;
                    if (w.fold) {
                        // Folding keeps every byte offset or brings it forward, so the hint
                        // found in the folded field holds for the stored one.
                        w.foldedField = LetterFolding::foldUtf8(utf8);
                        may = probe.mayMatch(w.foldedField, nullptr, &hint);
                        characters = may ? 0 : TypedFieldProbe::characterCount(utf8);
                    } else {
                        may = probe.mayMatch(utf8, &characters, &hint);
                    }
                    if (!may) {
                        result.searchedChars += characters;
                        continue;
                    }
                    // The field is counted where its line is built.
                    // The line is built on a helper thread (see handOver) from a copy of the
                    // field in the batch: the scan's record does not outlive this call.
                    if (!w.filling)
                        w.filling = newBatch(w);
                    w.filling->add(column.kind, idOf(*w.scan, column.idSlot, table, row, column.id), utf8,
                        hint);
                    w.fillingBytes += utf8.size();
                }
                if (w.fillingBytes > m_hooks.lineBatchBytes)
                    handOver(w);
                if (m_stop)
                    return false;
                return clock.elapsed() < sliceMs;
            });
            if (!more)
                endTable();
            if (m_stop) {
                w.result.stopped = true;
                w.over = true;
                break;
            }
            if (visited && clock.elapsed() >= sliceMs)
                return !w.over;
        }
    } catch (const std::exception& e) {
        fail(errorText(e));
    } catch (...) {
        fail(u"the search failed"_s);
    }
    return !w.over;
}

TypedSearchResult TypedSearch::finish()
{
    if (!m_running || !m_walk)
        return {};
    forgetDeletedTables();
    std::unique_ptr<Walk> walk = std::move(m_walk);
    Walk& w = *walk;
    TypedSearchResult& result = w.result;
    result.recordsDone = w.done;
    for (const qint64 n : w.records)
        result.recordsInAll += n;
    result.recordsInAll = std::max(result.recordsInAll, w.done);

    // The finish runs on every path; each step is tried even when an earlier one failed.
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            if (result.error.isEmpty())
                result.error = errorText(e);
        } catch (...) {
            if (result.error.isEmpty())
                result.error = u"the search failed"_s;
        }
    };
    attempt([&] {
        w.scan.reset();
        w.scope.reset(); // puts the table it holds back
    });
    attempt([&] {
        buildLines(w);
        addFound(w);
    });
    settleInserts(w);
    attempt([&] { resetLinkedTables(m_tables); });
    if (w.infoHooked && m_hooks.afterInfoLinkWalk)
        attempt([&] { m_hooks.afterInfoLinkWalk(); });
    MemoryTable* const results = m_tables.results;
    if (results) {
        if (w.resultsBatched)
            attempt([&] { results->endBatch(); });
        attempt([&] {
            if (!results->exists())
                return;
            // Closed first, so that the sorted view is read once, on the open.
            results->close();
            results->setIndexName(u"Itemname"_s);
            results->open();
        });
        if (w.resultsSuspended)
            results->enableControls();
        attempt([&] {
            if (results->isOpen()) {
                result.rows = results->recordCount();
                results->first();
            }
        });
    }
    if (w.busy)
        attempt([&] { m_hooks.busyPointer(false); });
    m_stop = false;
    m_running = false;
    return result;
}
