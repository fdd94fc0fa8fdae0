#include "search/TypedSearch.h"

#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "search/TextRoutines.h"
#include "search/TypedFieldProbe.h"
#include "search/TypedKinds.h"
#include "search/TypedResultLine.h"
#include "store/ContentSchemas.h"

#include <QElapsedTimer>
#include <QPointer>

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

} // namespace

// The one-sura restriction: the ids of the sura's ayas and its number.
struct TypedSearch::Restriction {
    bool active = false;
    int souraNum = 0;
    int idStart = 0;
    int idEnd = 0;
};

TypedSearch::TypedSearch(const TypedSearchTables& tables, TypedSearchHooks hooks)
    : m_tables(tables)
    , m_hooks(std::move(hooks))
{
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

TypedSearchResult TypedSearch::run(const TypedSearchOptions& options)
{
    TypedSearchResult result;
    const QString term = TextRoutines::trimmedText(options.term);
    if (term.isEmpty() || m_running)
        return result;
    result.started = true;
    m_running = true;
    m_stop = false;

    MemoryTable* const results = m_tables.results;
    bool busy = false;
    bool resultsSuspended = false;
    bool resultsBatched = false;
    bool infoHooked = false;
    try {
        resetLinkedTables(m_tables);
        if (m_hooks.busyPointer) {
            busy = true;
            m_hooks.busyPointer(true);
        }
        pumpEvents(true);

        // Rows stay in the order they are added while the search runs; the grid is refreshed
        // once at the end instead of after every row.
        prepareResults(results);
        if (results) {
            results->setIndexName(QString());
            results->emptyTable();
            results->disableControls();
            resultsSuspended = true;
            results->beginBatch();
            resultsBatched = true;
        }

        Restriction restriction;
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
            restriction.active = true;
            restriction.souraNum = ids->fieldByName(u"SouraNum").asInteger();
            restriction.idStart = ids->fieldByName(u"IdStart").asInteger();
            restriction.idEnd = ids->fieldByName(u"IdEnd").asInteger();
        }

        // The ticked kinds, grouped by table in walk order.
        QList<bool> ticked(TypedKinds::all().size(), false);
        for (const QString& box : options.checkBoxes) {
            const int k = TypedKinds::indexOfCheckBox(box);
            if (k >= 0)
                ticked[k] = true;
        }
        const QString pattern = TypedResultLine::pattern(term, options.exact);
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
            if (m_stop) {
                result.stopped = true;
                break;
            }
            const bool info = file == u"InfoLink.DAT"_s;
            if (info) {
                infoHooked = true;
                if (m_hooks.beforeInfoLinkWalk)
                    m_hooks.beforeInfoLinkWalk();
            }
            walk(table, kinds, restriction, pattern, options.exact, result);
        }
    } catch (const std::exception& e) {
        result.error = errorText(e);
    } catch (...) {
        result.error = u"the search failed"_s;
    }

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
    attempt([&] { resetLinkedTables(m_tables); });
    if (infoHooked && m_hooks.afterInfoLinkWalk)
        attempt([&] { m_hooks.afterInfoLinkWalk(); });
    if (results) {
        if (resultsBatched)
            attempt([&] { results->endBatch(); });
        attempt([&] {
            if (!results->exists())
                return;
            results->setIndexName(u"Itemname"_s);
            results->close();
            results->open();
        });
        if (resultsSuspended)
            results->enableControls();
        attempt([&] {
            if (results->isOpen()) {
                result.rows = results->recordCount();
                results->first();
            }
        });
    }
    if (busy)
        attempt([&] { m_hooks.busyPointer(false); });
    m_stop = false;
    m_running = false;
    return result;
}

void TypedSearch::walk(Table* table, const QList<int>& kinds, const Restriction& restriction,
    const QString& pattern, bool exact, TypedSearchResult& result)
{
    if (!table->isOpen())
        table->open();
    WalkScope scope(table);
    const QList<TypedKind>& all = TypedKinds::all();
    const TypedKind& first = all[kinds.first()];
    if (restriction.active) {
        if (first.idField.compare(u"SouraNum"_s, Qt::CaseInsensitive) == 0)
            scope.restrictEqual(first.idField, restriction.souraNum);
        else
            scope.restrictIds(first.idField, restriction.idStart, restriction.idEnd);
    }

    struct Column {
        int field;
        int id;
        const TypedKind* kind;
    };
    QList<Column> columns;
    for (int k : kinds) {
        const TypedKind& kind = all[k];
        // fieldByName names the file and the field when the table lacks one.
        table->fieldByName(kind.field);
        table->fieldByName(kind.idField);
        columns << Column { table->fieldIndex(kind.field), table->fieldIndex(kind.idField), &kind };
    }

    // The fields are read as the store holds them; only those that pass the probe are
    // converted and cleaned, which is where a search over every record spends its time.
    const TypedFieldProbe probe(pattern);
    QVector<int> fields;
    for (const Column& column : columns)
        fields << column.field;
    // The ids come along in the same pass, each id field once (the kinds of a table mostly
    // share one); an id that does not read as a whole number is taken from the row as the
    // store converts it.
    QVector<int> idSlot;
    for (const Column& column : columns) {
        qsizetype slot = fields.indexOf(column.id, columns.size());
        if (slot < 0) {
            slot = fields.size();
            fields << column.id;
        }
        idSlot << int(slot);
    }
    table->scanText(fields, [&](int row, const QByteArrayView* texts) {
        for (int i = 0; i < columns.size(); ++i) {
            const QByteArrayView utf8 = texts[i];
            qint64 characters = 0;
            if (!probe.mayMatch(utf8, &characters)) {
                result.searchedChars += characters;
                continue;
            }
            const QString text = QString::fromUtf8(utf8);
            result.searchedChars += text.size();
            const std::optional<QString> line = TypedResultLine::build(text, pattern, exact);
            if (!line)
                continue;
            bool whole = false;
            qlonglong id = texts[idSlot[i]].toLongLong(&whole);
            if (!whole)
                id = table->valueAt(row, columns[i].id).toLongLong();
            if (m_tables.results)
                m_tables.results->append(QVariantList { columns[i].kind->itemName, id, *line });
        }
        pumpEvents(false);
        if (m_stop) {
            result.stopped = true;
            return false;
        }
        return true;
    });
    scope.restore();
}
