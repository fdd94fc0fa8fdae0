/*
 * Presents one SQLite table as a view that can be scrolled: an ordered list of rowids plus a
 * position in it, with field values read by rowid on demand. Index, master link, range and filter
 * together make up one SELECT, and changing one of them invalidates the view. The rowids may then
 * be read later; until that happens m_viewPending is set and a single probed row can stand in for
 * the list. A move reaches the detail datasets before the controls.
 */
#include "platform/table/Dataset.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"
#include "platform/table/TableFile.h"

#include <QMetaMethod>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {

// Table and field names cannot be bound as parameters, so they go into the SQL text as quoted
// identifiers. A quote inside the name is doubled: a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Matches parts of the declared type in any letter case: BIGINT and DECIMAL(10,2) are numeric,
// VARCHAR is not. The result decides how convertFor treats search values and whether readRow takes
// blank text for null.
bool numericDeclaration(const QString& declared)
{
    const QString t = declared.toUpper();
    return t.contains(QStringLiteral("INT")) || t.contains(QStringLiteral("REAL"))
        || t.contains(QStringLiteral("FLOA")) || t.contains(QStringLiteral("DOUB"))
        || t.contains(QStringLiteral("NUM")) || t.contains(QStringLiteral("DEC"));
}

bool isNumericVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Turns a whole double into an integer, so 5.0 is bound as 5 while 2.5 stays a double. The limit
// of 9e15 lies just below 2^53, up to which a double holds whole numbers exactly. Infinities and
// NaN stay doubles.
QVariant numberValue(double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
        return QVariant(qlonglong(d));
    return QVariant(d);
}

// The order SQLite sorts keys in: empty, numbers, text, blobs.
int rank(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (isNumericVariant(v))
        return 1;
    if (v.typeId() == QMetaType::QByteArray)
        return 3;
    return 2;
}

// The binary search of findKey runs on this order. Different ranks decide at once, so the number 7
// comes before the text "12" without either being converted.
int compareValues(const QVariant& a, const QVariant& b)
{
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        // Unless one side is a double, both are compared as 64-bit integers. As doubles,
        // 9007199254740992 and 9007199254740993 would come out equal.
        const bool ints = a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double;
        if (ints) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

} // namespace

Dataset::Dataset(QObject* parent)
    : QObject(parent)
{ }

Dataset::~Dataset()
{
    if (m_master)
        m_master->removeDetail(this);
    // The statements were prepared on the connection, so they go before the members holding it are
    // destroyed.
    m_viewStmt.reset();
    m_rowStmt.reset();
}

// ---- open and close ---------------------------------------------------------------------

void Dataset::open()
{
    if (m_open)
        return;
    Storage storage = openStorage();
    m_db = storage.db;
    m_schemaName = storage.schemaName;
    m_tableName = storage.tableName;
    m_fixedView = storage.fixedRows;
    m_fixedRows = std::move(storage.rows);
    // A failure in here leaves the table closed: the catch drops statements, view state and
    // connection, then releases the storage and throws on. openStorage stands before the try, so
    // closeStorage is not called when opening the storage itself fails.
    try {
        loadColumns();
        m_index = -1;
        m_keyCount = 0;
        if (!m_indexName.isEmpty()) {
            // The name may have been set while the table was closed, when there was nothing to
            // check it against. indexNamed throws if the table has no such index.
            m_index = indexNamed(m_indexName);
            m_keyCount = int(m_indexes[m_index].columns.size());
        }
        // Resolving the filter's fields now makes an unknown name fail the opening rather than a
        // later read of the view.
        for (const QList<FilterExpression::Term>& group : m_filterExpr.groups()) {
            for (const FilterExpression::Term& term : group)
                resolveField(term.field);
        }
        checkLink();
        m_open = true;
        m_viewWhereDirty = true;
        invalidateView();
        m_eof = m_bof = false;
        // Whether there is a first record to move to matters only to whoever hears the move;
        // a fault in finding it is one of opening the table.
        if (hasMoveListeners())
            isEmpty();
    } catch (...) {
        m_open = false;
        m_viewStmt.reset();
        m_viewSql.clear();
        m_rowStmt.reset();
        m_rows.clear();
        m_keys.clear();
        m_viewPending = false;
        m_pendingBinds.clear();
        m_probed = false;
        m_fixedView = false;
        m_fixedRows.clear();
        m_db.reset();
        closeStorage();
        throw;
    }
    notifyDataChanged();
    // An empty table reports no move at opening. Without listeners isEmpty is not even asked, so
    // the first row is looked up when somebody reads it.
    if (hasMoveListeners() && !isEmpty())
        notifyMoved();
}

void Dataset::close()
{
    if (!m_open)
        return;
    m_viewStmt.reset();
    m_viewSql.clear();
    m_rowStmt.reset();
    m_rowStmtKey = -1;
    // A TextScan may outlive the close and even a reopening; the new count tells it that its row
    // list is no longer the view's.
    ++m_viewGeneration;
    m_rows.clear();
    m_keys.clear();
    m_viewPending = false;
    m_pendingBinds.clear();
    m_probed = false;
    m_probedRow = -1;
    m_cache.clear();
    m_cached.clear();
    m_pos = -1;
    m_eof = m_bof = false;
    // A range ends with the close. Index name, filter and master link stay and apply again at the
    // next open.
    m_hasRange = false;
    m_rangeStart.clear();
    m_rangeEnd.clear();
    m_viewWhereDirty = true;
    m_fixedView = false;
    m_fixedRows.clear();
    // This drops the dataset's own hold on the connection. A TextScan still under way has another
    // and keeps the connection alive until it is gone too.
    m_db.reset();
    m_open = false;
    closeStorage();
    notifyDataChanged();
}

// Columns, name lookup and indexes are rebuilt together because they refer to each other by
// number: m_columnByName maps a lower-cased name to a place in m_columns, and an index lists its
// key fields as such places.
void Dataset::loadColumns()
{
    m_columns.clear();
    m_columnByName.clear();
    m_indexes.clear();
    // The check reads the fields and index keys of a table in "main"; they are taken from it,
    // not asked for again.
    TableFile::Layout layout;
    const bool checked = !m_schema.isNull();
    if (checked)
        TableFile::checkConnection(m_db->handle(), fileLabel(), m_tableName, m_schema, &layout);
    const bool known = checked && m_schemaName == QLatin1String("main");

    const QString schema = quoted(m_schemaName);
    auto addColumn = [this](const QString& name, const QString& type) {
        Column c;
        c.name = name;
        c.numeric = numericDeclaration(type);
        m_columnByName.insert(c.name.toLower(), int(m_columns.size()));
        m_columns << c;
    };
    if (known) {
        for (const TableFile::Layout::Column& column : std::as_const(layout.columns))
            addColumn(column.name, column.type);
    } else {
        SqliteStatement info(*m_db,
            QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoted(m_tableName)), m_tableName);
        // In the rows of table_info, column 1 is the field's name and column 2 its declared type.
        while (info.step())
            addColumn(info.column(1).toString(), info.column(2).toString());
    }
    // For a table that does not exist, table_info gives no rows instead of an error, so a missing
    // table also ends up here.
    if (m_columns.isEmpty())
        fail(QStringLiteral("the table has no fields"));

    QStringList names;
    if (known) {
        names = layout.indexNames;
    } else {
        SqliteStatement list(*m_db,
            QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, quoted(m_tableName)), m_tableName);
        while (list.step())
            names << list.column(1).toString();
    }
    for (const QString& name : names) {
        // SQLite reserves this prefix for its own objects, such as the automatic indexes behind
        // UNIQUE constraints. They are not offered as an order for the view.
        if (name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            continue;
        IndexInfo index;
        // Callers select an index by its stated name, while the layout and index_info below are
        // still asked with the stored one.
        index.name = TableFile::statedIndexName(name);
        bool usable = true;
        auto addKey = [&](const QString& field) {
            const int column = m_columnByName.value(field.toLower(), -1);
            if (column < 0)
                usable = false; // an index on an expression cannot order the view
            index.columns << column;
        };
        // Keys the layout does not have for this index are asked of SQLite, even when the layout
        // is otherwise used.
        const auto keys = known ? layout.indexKeys.constFind(name) : layout.indexKeys.cend();
        if (keys != layout.indexKeys.cend()) {
            for (const QString& field : *keys)
                addKey(field);
        } else {
            SqliteStatement info(*m_db, QStringLiteral("PRAGMA %1.index_info(%2)").arg(schema, quoted(name)),
                m_tableName);
            while (info.step())
                addKey(info.column(2).toString());
        }
        // One unusable key field drops the whole index. The -1 recorded for it therefore never
        // gets into m_indexes, whose column numbers are used elsewhere without a check.
        if (usable && !index.columns.isEmpty())
            m_indexes << index;
    }
    // One slot per field, for the current row alone. m_cached says which slots are filled, since a
    // null in m_cache may be a value that was read.
    m_cache = QVector<QVariant>(m_columns.size());
    m_cached = QVector<bool>(m_columns.size(), false);
    m_rowStmt.reset(); // prepared at the first read of a row
    m_rowStmtKey = -1;
}

// Holds the rules that viewWhereSql and viewBinds count on when they pair master field i with key
// field i: there is a current index, and it has at least as many key fields as there are master
// fields. Two master fields on an index of three keys are fine and fix the first two.
void Dataset::checkLink()
{
    if (!m_master)
        return;
    if (m_master->dataset() == this)
        fail(QStringLiteral("a table cannot be its own master"));
    if (m_index < 0)
        fail(QStringLiteral("a master link needs a current index"));
    if (m_masterFields.size() > m_keyCount)
        fail(QStringLiteral("the master fields \"%1\" outnumber the fields of index \"%2\"")
                 .arg(m_masterFields.join(u';'), m_indexes[m_index].name));
}

// ---- the view ---------------------------------------------------------------------------

QString Dataset::quotedTable() const { return quoted(m_schemaName) + u'.' + quoted(m_tableName); }

// The rowid at the end breaks ties, so rows with equal keys still have one definite order.
// readKeys and probeRow depend on this, as they run the query again and must meet the rows in the
// same places. Without an index the rowid is the whole order.
QString Dataset::orderClause() const
{
    QStringList parts;
    if (m_index >= 0) {
        for (int column : m_indexes[m_index].columns)
            parts << quoted(m_columns[column].name);
    }
    parts << QStringLiteral("rowid");
    return parts.join(u',');
}

// Gives a search the view's own conditions with their values in matching order; the search adds
// its conditions and values after them. When impossible is set the view is empty by its link, and
// binds may be half filled and must not be used.
QString Dataset::viewConditions(QVariantList& binds, bool& impossible) const
{
    impossible = !viewBinds(binds);
    return impossible ? QString() : viewWhereSql();
}

// Builds the condition text once and keeps it until m_viewWhereDirty is set, so whatever changes
// index, link, filter or range must set that flag. Values appear as question marks, so the text
// stays the same when the master moves and the prepared statement can be used again. Link, range
// and filter must come in the same order as in viewBinds.
QString Dataset::viewWhereSql() const
{
    if (!m_viewWhereDirty)
        return m_viewWhere;
    QStringList conditions;
    if (m_master) {
        const QVector<int>& keys = m_indexes[m_index].columns;
        for (int i = 0; i < m_masterFields.size(); ++i)
            conditions << quoted(m_columns[keys[i]].name) + QStringLiteral(" = ?");
    }
    if (m_hasRange) {
        const QVector<int>& keys = m_indexes[m_index].columns;
        // Row values compare from left to right, and the two ends may differ in length. On keys a
        // and b, a start of (5) and an end of (5, 20) give ("a") >= (?) AND ("a","b") <= (?,?),
        // which is the rows with a = 5 and b up to 20.
        auto tuple = [&](int n) {
            QStringList names;
            for (int i = 0; i < n; ++i)
                names << quoted(m_columns[keys[i]].name);
            return u'(' + names.join(u',') + u')';
        };
        auto marks = [](int n) {
            QStringList m;
            for (int i = 0; i < n; ++i)
                m << QStringLiteral("?");
            return u'(' + m.join(u',') + u')';
        };
        conditions << tuple(int(m_rangeStart.size())) + QStringLiteral(" >= ")
                + marks(int(m_rangeStart.size()));
        conditions << tuple(int(m_rangeEnd.size())) + QStringLiteral(" <= ") + marks(int(m_rangeEnd.size()));
    }
    // Terms of a group are joined by AND, groups by OR. AND binds tighter than OR, so without the
    // outer brackets a second group would let in rows that the link or the range excludes.
    if (m_filtered && !m_filterExpr.isEmpty()) {
        QStringList alternatives;
        for (const QList<FilterExpression::Term>& group : m_filterExpr.groups()) {
            QStringList terms;
            for (const FilterExpression::Term& term : group)
                terms << quoted(m_columns[resolveField(term.field)].name) + u' ' + term.op
                        + QStringLiteral(" ?");
            alternatives << u'(' + terms.join(QStringLiteral(" AND ")) + u')';
        }
        conditions << u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
    }
    m_viewWhere = conditions.join(QStringLiteral(" AND "));
    m_viewWhereDirty = false;
    return m_viewWhere;
}

// Collects the values for the question marks of viewWhereSql, in the same order. False means that
// the view is empty without a query: the master is missing, closed or empty, or one of its values
// is null or does not convert to the key field. Some values may already have been added by then.
bool Dataset::viewBinds(QVariantList& binds) const
{
    if (m_master) {
        Dataset* master = m_master->dataset();
        if (!master || !master->isOpen() || master->isEmpty())
            return false;
        const QVector<int>& keys = m_indexes[m_index].columns;
        for (int i = 0; i < m_masterFields.size(); ++i) {
            QVariant v;
            if (!convertFor(keys[i], master->value(master->resolveField(m_masterFields[i])), v) || v.isNull())
                return false;
            binds << v;
        }
    }
    if (m_hasRange)
        binds << m_rangeStart << m_rangeEnd;
    if (m_filtered && !m_filterExpr.isEmpty()) {
        for (const QList<FilterExpression::Term>& group : m_filterExpr.groups()) {
            for (const FilterExpression::Term& term : group)
                binds << numberValue(term.number);
        }
    }
    return true;
}

// The rowid is result column 0 and the key fields follow it; readKeys therefore takes key k from
// column k + 1, and buildView reads column 0 alone.
QString Dataset::viewSql() const
{
    QString sql = QStringLiteral("SELECT rowid");
    if (m_index >= 0) {
        for (int column : m_indexes[m_index].columns)
            sql += u',' + quoted(m_columns[column].name);
    }
    sql += QStringLiteral(" FROM ") + quotedTable();
    const QString where = viewWhereSql();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + orderClause();
    return sql;
}

// Prepared at the first use and then shared by buildView and readKeys as long as m_viewSql stays
// the same. Both bind their values anew and reset the statement when they are through.
SqliteStatement& Dataset::viewStatement()
{
    if (!m_viewStmt)
        m_viewStmt = std::make_unique<SqliteStatement>(*m_db, m_viewSql, m_tableName);
    return *m_viewStmt;
}

namespace {
// Binds alike in type as well as value: 1 and 1.0 compare equal as variants, but not always
// in SQL.
bool sameBinds(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].typeId() != b[i].typeId() || a[i] != b[i])
            return false;
    }
    return true;
}

// The views kept per dataset, and the rows of one kept at the most (a view shared with the
// dataset's own costs nothing more; the others hold their rows).
constexpr qsizetype kRepeatedViews = 2;
// At 8 bytes a rowid, 65,536 rows come to 512 KiB for one kept view.
constexpr qsizetype kLargestRepeatedView = 64 * 1024;
} // namespace

// Looks for a kept row list with the same connection, SQL text and values; all three must agree. A
// connection that is gone locks to null and so cannot match. A hit moves to the front, which
// leaves the view unused for longest at the end, where rememberView cuts.
bool Dataset::takeRepeatedView(const QVariantList& binds)
{
    if (!viewsRepeat())
        return false;
    for (qsizetype i = 0; i < m_repeatedViews.size(); ++i) {
        const RepeatedView& view = m_repeatedViews[i];
        if (view.db.lock() != m_db || view.sql != m_viewSql || !sameBinds(view.binds, binds))
            continue;
        m_rows = view.rows;
        m_repeatedViews.move(i, 0);
        return true;
    }
    return false;
}

// An equal entry is removed first, so a view is kept once, and the newest goes to the front. With
// two views kept, a master going from A to B and back to A has its detail rows read twice instead
// of three times, provided they are few enough to keep.
void Dataset::rememberView(const QVariantList& binds)
{
    if (!viewsRepeat() || m_rows.size() > kLargestRepeatedView)
        return;
    // A view of a connection gone (the file changed) is never taken again.
    m_repeatedViews.removeIf([&](const RepeatedView& view) {
        const std::shared_ptr<SqliteDb> db = view.db.lock();
        return !db || (db == m_db && view.sql == m_viewSql && sameBinds(view.binds, binds));
    });
    m_repeatedViews.prepend({ m_db, m_viewSql, binds, m_rows });
    while (m_repeatedViews.size() > kRepeatedViews)
        m_repeatedViews.removeLast();
}

// Starts a new view in one of three ways. Fixed rows are taken over at once; a link without a
// usable key gives an empty view; otherwise the values are stored and the view is pending. In a
// pending view m_pos is 0 before any row is known, so it must not be relied on until isEmpty or
// ensureView has run.
void Dataset::invalidateView()
{
    ++m_viewGeneration;
    m_rows.clear();
    m_keys.clear();
    m_keysRead = true;
    m_viewBinds.clear();
    m_viewPending = false;
    m_pendingBinds.clear();
    m_probed = false;
    m_probedRow = -1;
    invalidateRowCache();
    if (m_fixedView) {
        m_rows = m_fixedRows;
        m_pos = m_rows.isEmpty() ? -1 : 0;
        return;
    }
    // The master's values are taken now, as they are at the change: the view is what it
    // would have been had its rows been read at once.
    QVariantList binds;
    if (!viewBinds(binds)) {
        m_pos = -1; // empty by its link: nothing to read
        return;
    }
    m_pendingBinds = binds;
    m_viewPending = true;
    m_pos = 0;
    // Rows that may change (a table being filled) are read at the change, as they are then.
    if (!viewsRepeat())
        buildView();
}

// For callers that go on to work with m_rows directly. With fixed rows or an empty link nothing is
// pending and buildView returns at once.
void Dataset::rebuildView()
{
    invalidateView();
    buildView();
}

// Const readers may call this, as reading the rows late does not change which view they see. It
// can still throw, when the query fails or no longer agrees with a row already probed.
void Dataset::ensureView() const
{
    if (m_viewPending)
        const_cast<Dataset*>(this)->buildView();
}

// Turns a pending view into a row list, from the kept views if one fits and otherwise by running
// the statement. With keptOnly it returns false rather than run the statement, and the view stays
// pending.
bool Dataset::buildView(bool keptOnly)
{
    if (!m_viewPending)
        return true;
    const QString sql = viewSql();
    // m_viewSql has to be current before takeRepeatedView, which compares by it, and a statement
    // prepared for the old text must not be used for the new one.
    if (sql != m_viewSql) {
        m_viewStmt.reset();
        m_viewSql = sql;
    }
    // A copy, because m_pendingBinds is cleared below before the values are stored in m_viewBinds.
    const QVariantList binds = m_pendingBinds;
    if (!takeRepeatedView(binds)) {
        if (keptOnly)
            return false;
        // The rows are gathered apart and moved over when complete, so a read broken off by an
        // exception leaves no partial list in m_rows.
        QVector<qint64> rows;
        {
            SqliteStatement& stmt = viewStatement();
            for (int i = 0; i < binds.size(); ++i)
                stmt.bind(i + 1, binds[i]);
            // A filter is tested on every row of the table.
            const SqliteDb::ReleasingReads releasing(*m_db);
            while (stmt.step())
                rows << stmt.columnInt64(0);
            stmt.reset();
        }
        m_rows = std::move(rows);
        rememberView(binds);
    }
    // The row found for the current position without the list is the list's row there.
    if (m_probed && (m_pos >= m_rows.size() || m_rows[m_pos] != m_probedRow)) {
        // If rowid 17 was probed at position 0, m_rows[0] must be 17. Otherwise the caller has
        // already been given a record that the list does not have there.
        m_rows.clear();
        fail(QStringLiteral("the table changed while it was open"));
    }
    m_viewPending = false;
    m_pendingBinds.clear();
    m_probed = false;
    m_probedRow = -1;
    // The position was set to 0 before any row was known; an empty list takes that back.
    if (m_rows.isEmpty())
        m_pos = -1;
    // Keys are left unread until findKey wants them. m_viewBinds keeps the values, so that
    // readKeys can run the same query again.
    m_keysRead = m_keyCount == 0;
    m_viewBinds = binds;
    return true;
}

// The one row: the view's own statement, stopped there.
bool Dataset::probeRow(int pos) const
{
    Q_ASSERT(m_viewPending);
    // For the third record this is the view's SELECT with LIMIT 1 OFFSET 2. SQLite has to step
    // over the rows before it, so a far position costs more than a near one.
    SqliteStatement probe(*m_db, viewSql() + QStringLiteral(" LIMIT 1 OFFSET ?"), m_tableName);
    for (int i = 0; i < m_pendingBinds.size(); ++i)
        probe.bind(i + 1, m_pendingBinds[i]);
    // The offset is the last question mark: after two values of the view it is parameter 3.
    probe.bind(int(m_pendingBinds.size()) + 1, QVariant(qlonglong(pos)));
    const SqliteDb::ReleasingReads releasing(*m_db);
    if (!probe.step())
        return false;
    // Setting m_probed is left to the caller, because setRecNo probes a position before moving to
    // it and the flag speaks of the row at m_pos.
    m_probedRow = probe.columnInt64(0);
    return true;
}

// Answers from the row list if there is one, and otherwise reads as little as it can: a kept view,
// then one probed row, then the whole list. It also settles the current row: after false, the row
// is either m_probedRow or m_rows[m_pos], and currentRowId builds on that.
bool Dataset::isEmpty() const
{
    if (!m_viewPending)
        return m_rows.isEmpty();
    // A view read before and kept is taken whole; a view that follows a master holds the few
    // records of one key and is read whole; the others look up their current row alone.
    if (!m_probed && const_cast<Dataset*>(this)->buildView(true))
        return m_rows.isEmpty();
    if (!m_master && !m_probed) {
        // A miss is not the answer yet; ensureView below reads the list and corrects m_pos as
        // well.
        if (probeRow(m_pos)) {
            m_probed = true;
            return false;
        }
    }
    if (m_probed)
        return false; // only a row found is kept as probed
    ensureView();
    return m_rows.isEmpty();
}

int Dataset::recordCount() const
{
    ensureView();
    return int(m_rows.size());
}

// Records count from 1, and 0 means there is none. Where a probe is enough, the number is given
// without reading the list.
int Dataset::recNo() const { return isEmpty() ? 0 : m_pos + 1; }

qint64 Dataset::currentRowId() const
{
    // Must come first, as it decides where the rowid is found: in the probe while the view is
    // still pending, in the list afterwards.
    if (isEmpty())
        return -1;
    return m_viewPending ? m_probedRow : m_rows[m_pos];
}

// Tells whether anybody would notice a move: a receiver of afterScroll, a detail dataset or a data
// link. open uses it to avoid looking up a first row that nobody is waiting for.
bool Dataset::hasMoveListeners() const
{
    static const QMetaMethod moved = QMetaMethod::fromSignal(&Dataset::afterScroll);
    if (isSignalConnected(moved))
        return true;
    for (const QPointer<DataSource>& source : m_sources) {
        if (!source)
            continue;
        for (const QPointer<Dataset>& detail : source->m_details) {
            if (detail)
                return true;
        }
        for (const QPointer<DataLink>& link : source->m_links) {
            if (link)
                return true;
        }
    }
    return false;
}

// Fills m_keys as one flat list, row after row. With two key fields, key k of row r is at r * 2 +
// k, so the keys of row 3 start at 6; compareKey reads them by the same rule.
void Dataset::readKeys()
{
    if (m_keysRead)
        return;
    // The same statement over the same read-only file gives the same rows in the same order.
    m_keys.clear();
    m_keys.reserve(m_rows.size() * m_keyCount);
    SqliteStatement& stmt = viewStatement();
    for (int i = 0; i < m_viewBinds.size(); ++i)
        stmt.bind(i + 1, m_viewBinds[i]);
    const SqliteDb::ReleasingReads releasing(*m_db);
    int row = 0;
    while (stmt.step()) {
        // Keys are matched to rows by position alone, so the rowids must come in the order of
        // m_rows. The statement is reset before fail throws, which leaves it ready for its next
        // use.
        if (row >= m_rows.size() || stmt.columnInt64(0) != m_rows[row]) {
            stmt.reset();
            fail(QStringLiteral("the table changed while it was open"));
        }
        for (int k = 0; k < m_keyCount; ++k)
            m_keys << stmt.column(k + 1);
        ++row;
    }
    stmt.reset();
    // Extra or differing rows are caught in the loop; this catches a result that ended early.
    if (row != m_rows.size())
        fail(QStringLiteral("the table changed while it was open"));
    m_keysRead = true;
}

// Has to run whenever the current row changes, because value trusts a filled slot without
// comparing rowids. Clearing the flags is enough; the old values in m_cache are then no longer
// looked at.
void Dataset::invalidateRowCache()
{
    std::fill(m_cached.begin(), m_cached.end(), false);
    if (m_rowStmt && m_rowStmtKey != -1) {
        m_rowStmt->reset();
        m_rowStmtKey = -1;
    }
}

// True when the view has no index, link, range or active filter, so that rowid order is its order.
// A filter text that is set but not switched on does not count.
bool Dataset::viewIsStoredOrder() const
{
    return m_index < 0 && !m_master && !m_hasRange && !(m_filtered && !m_filterExpr.isEmpty());
}

// A plain search from the front, as the list is in rowid order only without an index. The view
// must have been built: in a pending one nothing is found.
int Dataset::positionOf(qint64 rowid) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), rowid);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// dataChanged goes out first, so listeners learn that the rows are different before they learn
// which one is current. The move is reported for an empty view too, because the details have to
// become empty along with it.
void Dataset::viewChangedGoFirst()
{
    invalidateView();
    m_eof = m_bof = false;
    notifyDataChanged();
    notifyMoved();
}

void Dataset::showRow(qint64 rowid)
{
    ensureView();
    // With rowids 5 and 7 in the list, 8 belongs at the end and is simply added. A lower rowid, or
    // a view with its own order or conditions, needs the query again.
    if (viewIsStoredOrder() && (m_rows.isEmpty() || m_rows.last() < rowid)) {
        // Appending in stored order: the new row is the last one, no search of the view.
        m_rows << rowid;
        m_pos = int(m_rows.size()) - 1;
    } else {
        rebuildView();
        m_pos = positionOf(rowid);
        // The view's conditions may leave the row out. The first record becomes current then, if
        // there is one.
        if (m_pos < 0)
            m_pos = m_rows.isEmpty() ? -1 : 0;
    }
    m_eof = m_bof = false;
    invalidateRowCache();
    notifyDataChanged();
    notifyMoved();
}

// ---- moves ------------------------------------------------------------------------------

void Dataset::requireClosed(const char* what) const
{
    if (m_open)
        fail(QStringLiteral("%1 can be changed only while the table is closed")
                 .arg(QString::fromLatin1(what)));
}

// Always throws, so the code after a call may take the tested condition for granted. Before the
// storage has supplied a table name, one is derived from the file label.
void Dataset::fail(const QString& reason, const QString& field) const
{
    const QString table = m_tableName.isEmpty() ? TableSchema::tableNameOf(fileLabel()) : m_tableName;
    throw StoreError(fileLabel(), table, field, reason);
}

// The position is not checked here, so callers must pass one that lies in the view. Both end marks
// are cleared and listeners are told even when the position stays the same.
void Dataset::moveTo(int pos)
{
    if (m_viewPending && pos != m_pos)
        m_probed = false; // the row there is not known yet
    m_pos = pos;
    m_eof = m_bof = false;
    invalidateRowCache();
    notifyMoved();
}

// The position stays where it is; only the mark is set. In a view of three records, next on the
// third leaves recNo at 3 and sets m_eof, and a further next returns without telling anybody.
void Dataset::refused(bool atEnd)
{
    (atEnd ? m_eof : m_bof) = true;
    notifyMoved();
}

// Details move first, so controls that refresh afterwards find them on the new master record.
// Disabled controls hold back only the data links; details and afterScroll still get the move. The
// sources are walked in a copy of guarded pointers, since a receiver may attach, detach or delete
// one.
void Dataset::notifyMoved()
{
    const QList<QPointer<DataSource>> sources = m_sources;
    for (const QPointer<DataSource>& source : sources) {
        if (source)
            source->moveDetails();
    }
    if (!controlsDisabled()) {
        for (const QPointer<DataSource>& source : sources) {
            if (source)
                source->notifyRecordChanged();
        }
    }
    emit afterScroll();
}

// The dataset's own signal goes out even while controls are disabled; only the sources are left
// out, and enableControls makes up for that later.
void Dataset::notifyDataChanged()
{
    emit dataChanged();
    if (controlsDisabled())
        return;
    const QList<QPointer<DataSource>> sources = m_sources;
    for (const QPointer<DataSource>& source : sources) {
        if (source)
            source->notifyDataChanged();
    }
}

// Reached through DataSource::moveDetails. The master's new values are picked up when the view is
// invalidated, and the notice sent from there moves this table's own details in turn. A closed
// table can ignore the call, as opening reads the link afresh.
void Dataset::masterMoved()
{
    if (!m_open)
        return;
    viewChangedGoFirst();
}

#define REQUIRE_OPEN()                                                                                       \
    do {                                                                                                     \
        if (!m_open)                                                                                         \
            fail(QStringLiteral("the table is not open"));                                                   \
    } while (false)

void Dataset::first()
{
    REQUIRE_OPEN();
    // Position 0 needs no row count, so the view may stay pending here, unlike in last and next.
    if (!isEmpty())
        moveTo(0);
}

void Dataset::last()
{
    REQUIRE_OPEN();
    ensureView();
    if (!m_rows.isEmpty())
        moveTo(int(m_rows.size()) - 1);
}

void Dataset::next()
{
    REQUIRE_OPEN();
    ensureView();
    if (m_rows.isEmpty() || m_eof)
        return;
    if (m_pos >= int(m_rows.size()) - 1)
        refused(true);
    else
        moveTo(m_pos + 1);
}

void Dataset::prior()
{
    REQUIRE_OPEN();
    ensureView();
    if (m_rows.isEmpty() || m_bof)
        return;
    if (m_pos <= 0)
        refused(false);
    else
        moveTo(m_pos - 1);
}

void Dataset::setRecNo(int n)
{
    REQUIRE_OPEN();
    if (isEmpty())
        return;
    if (m_viewPending) {
        // The record of that number is looked up alone; past the end, the list is read and
        // the number kept within it.
        const int pos = std::max(n - 1, 0);
        if (pos == m_pos)
            return;
        if (probeRow(pos)) {
            // Done here instead of through moveTo, which would discard the probe just made because
            // the position differs.
            m_pos = pos;
            m_probed = true;
            m_eof = m_bof = false;
            invalidateRowCache();
            notifyMoved();
            return;
        }
        ensureView();
    }
    // Record numbers out of range are pulled in: in a view of 10 records, 0 goes to the first and
    // 99 to the last.
    const int pos = std::clamp(n - 1, 0, int(m_rows.size()) - 1);
    if (pos != m_pos)
        moveTo(pos);
}

// ---- fields -----------------------------------------------------------------------------

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const Column& c : m_columns)
        names << c.name;
    return names;
}

int Dataset::fieldIndex(QStringView name) const
{
    // A handful of columns: a scan without allocation beats hashing a lower-cased copy.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (QStringView(m_columns[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Dataset::isNumericField(int index) const
{
    return index >= 0 && index < m_columns.size() && m_columns[index].numeric;
}

// Ignores surrounding blanks and letter case. An unknown name throws, so the result can be used as
// an index into m_columns without a check.
int Dataset::resolveField(QStringView name) const
{
    const int i = fieldIndex(name.trimmed());
    if (i < 0)
        fail(QStringLiteral("no such field"), name.toString());
    return i;
}

// Names are separated by semicolons and blank parts are skipped: "a; ;b" gives two columns. A list
// that names nothing throws instead of coming back empty.
QVector<int> Dataset::resolveFields(const QString& fields) const
{
    QVector<int> columns;
    for (const QString& part : fields.split(u';', Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            columns << resolveField(part);
    }
    if (columns.isEmpty())
        fail(QStringLiteral("no field named in \"%1\"").arg(fields));
    return columns;
}

// Leaves the statement standing on its row, so further fields of that row need no new look-up;
// m_rowStmtKey is the rowid it stands on, -1 for none. SELECT * returns the fields in their
// declared order, which is what makes a place in m_columns serve as the result column. A row that
// is not found reads as null.
QVariant Dataset::readRow(qint64 rowid, int column) const
{
    if (!m_rowStmt) {
        m_rowStmt = std::make_unique<SqliteStatement>(*m_db,
            QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quotedTable()), m_tableName);
        m_rowStmtKey = -1;
    }
    if (m_rowStmtKey != rowid) {
        m_rowStmt->reset();
        m_rowStmt->bind(1, QVariant(qlonglong(rowid)));
        if (!m_rowStmt->step()) {
            m_rowStmt->reset();
            m_rowStmtKey = -1;
            return {};
        }
        m_rowStmtKey = rowid;
    }
    QVariant v = m_rowStmt->column(column);
    if (m_columns[column].numeric && v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {}; // an empty numeric field is empty, not 0
    return v;
}

// Gives null for a closed table, an index out of range or an empty view, where fieldByName throws
// for a closed table or an unknown name. A field is read once and then served from the cache until
// the current row changes.
QVariant Dataset::value(int fieldIndex) const
{
    if (!m_open || fieldIndex < 0 || fieldIndex >= m_columns.size())
        return {};
    const qint64 row = currentRowId();
    if (row < 0)
        return {};
    if (!m_cached[fieldIndex]) {
        m_cache[fieldIndex] = readRow(row, fieldIndex);
        m_cached[fieldIndex] = true;
    }
    return m_cache[fieldIndex];
}

Field Dataset::fieldByName(QStringView name) const
{
    REQUIRE_OPEN();
    const int i = resolveField(name);
    return Field(m_columns[i].name, value(i), m_columns[i].numeric);
}

QVariant Dataset::valueAt(int row, QStringView field) const
{
    REQUIRE_OPEN();
    return valueAt(row, resolveField(field));
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    if (!m_open || row < 0 || fieldIndex < 0 || fieldIndex >= m_columns.size())
        return {};
    // The current row goes through the cache and needs no row list while the view is pending.
    // Other rows need the list.
    if (row == m_pos)
        return value(fieldIndex);
    ensureView();
    if (row >= m_rows.size())
        return {};
    if (row == m_pos)
        return value(fieldIndex);
    // Not cached, because the cache belongs to the current row. readRow moves its statement to the
    // other row and notices by the rowid when it has to go back.
    return readRow(m_rows[row], fieldIndex);
}

void Dataset::scanText(const QVector<int>& fieldIndexes, const TextVisitor& visit) const
{
    // The scan lives only for this call, so a visitor that stops it cannot have it continued.
    // Continuing takes a TextScan kept by the caller.
    TextScan scan(*this, fieldIndexes);
    scan.run(visit);
}

void Dataset::releaseMapping() const
{
    if (m_db)
        m_db->releaseMapping();
}

// Counts rows of the table, not of the view, so link, range and filter play no part. An empty
// field name counts all rows; otherwise both from and to are included.
qint64 Dataset::storedRowCount(QStringView field, qint64 from, qint64 to) const
{
    if (!m_open)
        fail(QStringLiteral("the table is not open"));
    QString sql = QStringLiteral("SELECT count(*) FROM ") + quotedTable();
    if (!field.isEmpty()) {
        const int index = fieldIndex(field);
        if (index < 0)
            fail(QStringLiteral("no such field"), field.toString());
        sql += QStringLiteral(" WHERE %1 BETWEEN ? AND ?").arg(quoted(m_columns[index].name));
    }
    SqliteStatement count(*m_db, sql, m_tableName);
    if (!field.isEmpty()) {
        sqlite3_bind_int64(count.handle(), 1, from);
        sqlite3_bind_int64(count.handle(), 2, to);
    }
    return count.step() ? sqlite3_column_int64(count.handle(), 0) : 0;
}

namespace {
// A walk through the tables' own mapping gives back the pages it has read after about this
// much text, so that the file counts in the process's memory by so much at the most.
constexpr qsizetype kBytesBetweenReleases = 4 * 1024 * 1024;
} // namespace

Dataset::TextScan::TextScan(const Dataset& dataset, const QVector<int>& fieldIndexes, Reading reading,
    const QVector<int>& numberFields)
    : m_dataset(&dataset)
{
    if (!dataset.m_open)
        dataset.fail(QStringLiteral("the table is not open"));
    QStringList names;
    // Text fields come first in the result and number fields after them. With two text fields in
    // the sorted case, where the rowid takes column 0, the first number is in column 3.
    for (const QVector<int>* list : { &fieldIndexes, &numberFields }) {
        for (int index : *list) {
            if (index < 0 || index >= dataset.m_columns.size())
                dataset.fail(QStringLiteral("no field number %1").arg(index));
            names << quoted(dataset.m_columns[index].name);
        }
    }
    m_fields = int(fieldIndexes.size());
    m_numbers = int(numberFields.size());
    m_texts.resize(m_fields);
    dataset.ensureView();
    // The scan keeps its own hold on the connection and the row list, so that a visitor that
    // closes or rebuilds the view only ends the scan.
    m_db = dataset.m_db;
    m_rows = dataset.m_rows;
    m_viewGeneration = dataset.m_viewGeneration;
    if (names.isEmpty() || m_rows.isEmpty()) {
        m_done = true;
        return;
    }
    // If no separate connection is to be had, the scan stays on the dataset's own. m_mapped is
    // filled only for that one, so only its pages are released along the way.
    if (reading == Reading::Unmapped) {
        if (std::shared_ptr<SqliteDb> own = dataset.openUnmappedConnection())
            m_db = std::move(own);
    }
    if (m_db == dataset.m_db)
        m_mapped = m_db->mappings();
    // A view in stored order (the usual case for tables written in key order) is read in one
    // pass over the table instead of one look-up per row.
    m_sorted = std::is_sorted(m_rows.cbegin(), m_rows.cend());
    if (m_sorted) {
        m_stmt = std::make_unique<SqliteStatement>(*m_db,
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                .arg(names.join(u','), dataset.quotedTable()),
            dataset.m_tableName);
        // The span covers rows the view leaves out as well: for rowids 3, 7 and 9 the table is
        // read from 3 to 9, and run passes over the others.
        sqlite3_bind_int64(m_stmt->handle(), 1, m_rows.constFirst());
        sqlite3_bind_int64(m_stmt->handle(), 2, m_rows.constLast());
    } else {
        m_stmt = std::make_unique<SqliteStatement>(*m_db,
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(u','), dataset.quotedTable()),
            dataset.m_tableName);
    }
}

// Gives back the pages read since the last release in run.
Dataset::TextScan::~TextScan() { SqliteDb::releasePages(m_mapped); }

// Comparing the data pointers catches what the count does not: showRow can append to m_rows
// without a new view. As the scan shares that list, the append moves the dataset to a block of its
// own and the pointers differ.
bool Dataset::TextScan::viewChanged() const
{
    // A view built again may share its rows with the one before (a kept view): the count of
    // views built tells them apart.
    return !m_dataset || !m_dataset->m_open || m_dataset->m_viewGeneration != m_viewGeneration
        || m_dataset->m_rows.constData() != m_rows.constData();
}

// For use inside the visitor, while the statement stands on the visited row. The stored type
// decides: 42 and 42.0 give 42, while 42.5 and the text "42" give nothing. Ask this before
// storedText for the same field, as SQLite leaves the column type undefined after a conversion to
// text.
std::optional<qint64> Dataset::TextScan::storedWholeNumber(int k) const
{
    if (!m_found || k < 0 || k >= m_numbers)
        return std::nullopt;
    sqlite3_stmt* const h = m_stmt->handle();
    const int column = (m_sorted ? 1 : 0) + m_fields + k;
    switch (sqlite3_column_type(h, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(h, column);
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(h, column);
        if (d == std::trunc(d) && std::abs(d) < 1e15)
            return qint64(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Gives number field k as text in SQLite's own memory. The bytes last only until the statement
// moves on or is reset, so a visitor that wants to keep them must copy them.
QByteArrayView Dataset::TextScan::storedText(int k) const
{
    if (!m_found || k < 0 || k >= m_numbers)
        return {};
    sqlite3_stmt* const h = m_stmt->handle();
    const int column = (m_sorted ? 1 : 0) + m_fields + k;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(h, column));
    return QByteArrayView(p, p ? sqlite3_column_bytes(h, column) : 0);
}

// Points m_texts at the current row in SQLite's memory, or at nothing when the row was not found.
// sqlite3_column_text has to come before sqlite3_column_bytes, since it may convert the value and
// the length wanted is that of the converted text.
void Dataset::TextScan::read(bool found)
{
    m_found = found;
    sqlite3_stmt* const h = m_stmt->handle();
    const int first = m_sorted ? 1 : 0;
    for (int i = 0; i < m_fields; ++i) {
        const auto* p = found ? reinterpret_cast<const char*>(sqlite3_column_text(h, first + i)) : nullptr;
        m_texts[i] = QByteArrayView(p, p ? sqlite3_column_bytes(h, first + i) : 0);
    }
}

// Visits rows from m_row on until the visitor returns false; a later call continues with the row
// after. True means that it was stopped with rows left, false that the scan is finished or the
// view has changed.
bool Dataset::TextScan::run(const TextVisitor& visit)
{
    if (m_done)
        return false;
    if (viewChanged()) {
        m_done = true;
        return false;
    }
    sqlite3_stmt* const h = m_stmt->handle();
    while (m_row < m_rows.size()) {
        const qint64 wanted = m_rows.at(m_row);
        bool found = false;
        // Two ascending lists are walked side by side. With a view of 3, 7, 9 and a table now
        // holding 3, 5, 9, row 3 is visited, 5 is passed over, 7 is visited with empty texts while
        // 9 stays pending, and then 9 is visited.
        if (m_sorted) {
            if (!m_pending && !m_stmtDone) {
                if (m_stmt->step()) {
                    m_pending = true;
                    m_pendingId = sqlite3_column_int64(h, 0);
                } else {
                    m_stmtDone = true;
                }
            }
            if (m_pending && m_pendingId < wanted) {
                m_pending = false; // outside the view
                continue;
            }
            // A row of the view that the statement passed over vanished since the view was
            // built: it is visited with empty texts.
            found = m_pending && m_pendingId == wanted;
            read(found);
            if (found)
                m_pending = false;
        } else {
            sqlite3_bind_int64(h, 1, wanted);
            found = m_stmt->step();
            read(found);
        }
        for (const QByteArrayView& text : m_texts)
            m_readSinceRelease += text.size();
        if (m_readSinceRelease > kBytesBetweenReleases) {
            SqliteDb::releasePages(m_mapped);
            m_readSinceRelease = 0;
        }
        // m_row advances before the answer is looked at, so a stopped scan does not visit the same
        // row twice. The reset below has to wait for the visitor, because the texts point into the
        // row.
        const bool more = visit(m_row++, m_texts.data());
        if (!m_sorted)
            sqlite3_reset(h);
        // Looked at before the visitor's answer: once the view has changed the scan is over, even
        // if the visitor only asked for a pause.
        if (viewChanged())
            break;
        // Stopping on the last row counts as finished.
        if (!more)
            return m_row < m_rows.size() ? true : (m_done = true, false);
    }
    m_done = true;
    return false;
}

// Brings a value into the form used to compare with the column. For a numeric field " 12 " becomes
// 12 and "12.5" becomes 12.5, while "abc" and blank text return false; other fields take the value
// as text. Null passes as null with true, and callers decide what it means to them.
bool Dataset::convertFor(int column, const QVariant& in, QVariant& out) const
{
    if (in.isNull()) {
        out = QVariant();
        return true;
    }
    if (m_columns[column].numeric) {
        if (isNumericVariant(in)) {
            out = in.typeId() == QMetaType::Double || in.typeId() == QMetaType::Float
                ? numberValue(in.toDouble())
                : QVariant(in.toLongLong());
            return true;
        }
        bool ok = false;
        const double d = in.toString().trimmed().toDouble(&ok);
        if (!ok)
            return false;
        out = numberValue(d);
        return true;
    }
    out = Field(QString(), in, false).asString();
    return true;
}

// ---- locate, find by key, find first/next -----------------------------------------------

bool Dataset::locate(const QString& fields, const QVariantList& values)
{
    REQUIRE_OPEN();
    const QVector<int> columns = resolveFields(fields);
    if (columns.size() != values.size())
        fail(QStringLiteral("locate on \"%1\" was given %2 values").arg(fields).arg(values.size()));
    ensureView();
    if (m_rows.isEmpty())
        return false;
    QVariantList binds;
    bool impossible = false;
    QString where = viewConditions(binds, impossible);
    if (impossible)
        return false;
    QStringList conditions;
    // The view's conditions go first because their values are already at the front of binds.
    if (!where.isEmpty())
        conditions << where;
    for (int i = 0; i < columns.size(); ++i) {
        QVariant v;
        // A value the field cannot hold, such as "abc" for a number, counts as not found and not
        // as an error.
        if (!convertFor(columns[i], values[i], v))
            return false;
        // In SQL "= ?" is not true for a null, so a null is looked for with IS NULL and takes no
        // question mark.
        if (v.isNull()) {
            conditions << quoted(m_columns[columns[i]].name) + QStringLiteral(" IS NULL");
        } else {
            conditions << quoted(m_columns[columns[i]].name) + QStringLiteral(" = ?");
            binds << v;
        }
    }
    // A fixed view has an order of its own: the first match in it is found among all matches.
    const QString limit = m_fixedView ? QString() : QStringLiteral(" ORDER BY %1 LIMIT 1").arg(orderClause());
    SqliteStatement stmt(*m_db,
        QStringLiteral("SELECT rowid FROM %1 WHERE %2%3")
            .arg(quotedTable(), conditions.join(QStringLiteral(" AND ")), limit),
        m_tableName);
    for (int i = 0; i < binds.size(); ++i)
        stmt.bind(i + 1, binds[i]);
    if (m_fixedView) {
        QSet<qint64> matches;
        while (stmt.step())
            matches.insert(stmt.columnInt64(0));
        for (int p = 0; p < m_rows.size(); ++p) {
            if (matches.contains(m_rows[p])) {
                moveTo(p);
                return true;
            }
        }
        return false;
    }
    // When nothing is found the position stays and nobody is notified. Otherwise this is the first
    // match in the view's order.
    if (!stmt.step())
        return false;
    const int pos = positionOf(stmt.columnInt64(0));
    if (pos < 0)
        return false;
    moveTo(pos);
    return true;
}

// Compares the first n key fields only, so a short key equals each row that begins with it: (5)
// matches rows with keys (5, 1) and (5, 2).
int Dataset::compareKey(int row, const QVariantList& key, int n) const
{
    for (int i = 0; i < n; ++i) {
        const int c = compareValues(m_keys[row * m_keyCount + i], key[i]);
        if (c != 0)
            return c;
    }
    return 0;
}

// Goes to the first row whose key begins with the given values, which may be fewer than the index
// has fields. Needs the whole row list and its keys, and reads them if they are not there yet. If
// no row matches, the position stays.
bool Dataset::findKey(const QVariantList& values)
{
    REQUIRE_OPEN();
    if (m_index < 0)
        fail(QStringLiteral("find by key needs a current index"));
    const int n = int(values.size());
    if (n == 0 || n > m_keyCount)
        fail(QStringLiteral("index \"%1\" has %2 key fields, %3 values given")
                 .arg(m_indexes[m_index].name)
                 .arg(m_keyCount)
                 .arg(n));
    QVariantList key;
    for (int i = 0; i < n; ++i) {
        QVariant v;
        if (!convertFor(m_indexes[m_index].columns[i], values[i], v))
            return false;
        key << v;
    }
    ensureView();
    readKeys();
    // Narrows down to the first row that is not below the key. For keys 1, 3, 3, 5 and a search
    // for 3, mid is 2, 1 and 0 in turn and lo ends at 1, the first of the equal rows. For 4 it
    // ends at 3, where the comparison below finds 5 and gives up.
    int lo = 0, hi = int(m_rows.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareKey(mid, key, n) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo >= m_rows.size() || compareKey(lo, key, n) != 0)
        return false;
    moveTo(lo);
    return true;
}

// Switches to the index, searches and switches back. setIndexName keeps the current record by its
// rowid, so the record found stays current under the old index. Switching to another index drops a
// range, and that is not restored.
bool Dataset::findKeyIn(const QString& index, const QVariantList& values)
{
    const QString own = indexName();
    setIndexName(index);
    bool found = false;
    try {
        found = findKey(values);
    } catch (...) {
        setIndexName(own);
        throw;
    }
    setIndexName(own);
    return found;
}

// Only stores the condition; findFrom checks the field and converts the value at each search. The
// text in through is put into the SQL as a function name around the field, so the connection must
// know a function of that name.
void Dataset::setFindCondition(const QString& field, FindOp op, const QVariant& value, const char* through)
{
    m_findField = field;
    m_findOp = op;
    m_findValue = value;
    m_findThrough = through ? QString::fromLatin1(through) : QString();
}

bool Dataset::findFirst() { return findFrom(0); }

// Starts after the current record and does not wrap round to the beginning.
bool Dataset::findNext() { return findFrom(m_pos + 1); }

bool Dataset::findFrom(int start)
{
    REQUIRE_OPEN();
    if (m_findField.isEmpty())
        fail(QStringLiteral("no search condition set"));
    const int column = resolveField(m_findField);
    ensureView();
    if (start >= m_rows.size() || m_rows.isEmpty())
        return false;
    QVariantList binds;
    bool impossible = false;
    QString where = viewConditions(binds, impossible);
    if (impossible)
        return false;
    QString condition;
    if (m_findOp == FindOp::Contains) {
        // The function is applied to the field alone, so the searched text must already be in the
        // form it produces. instr gives 0 when the text is absent and null for a null field, so
        // neither is a match.
        const QString compared = m_findThrough.isEmpty()
            ? quoted(m_columns[column].name)
            : QStringLiteral("%1(%2)").arg(m_findThrough, quoted(m_columns[column].name));
        condition = QStringLiteral("instr(%1, ?) > 0").arg(compared);
        binds << Field(QString(), m_findValue, false).asString();
    } else {
        QVariant v;
        // Unlike in locate, a null as the searched value finds nothing here.
        if (!convertFor(column, m_findValue, v) || v.isNull())
            return false;
        condition = quoted(m_columns[column].name) + QStringLiteral(" = ?");
        binds << v;
    }
    if (!where.isEmpty())
        condition = where + QStringLiteral(" AND ") + condition;
    SqliteStatement stmt(*m_db, QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(quotedTable(), condition),
        m_tableName);
    for (int i = 0; i < binds.size(); ++i)
        stmt.bind(i + 1, binds[i]);
    // The matches are gathered as a set and the view's list decides the order, so the query needs
    // no ORDER BY. With rows 8, 2, 5 and matches 5 and 8, findFirst goes to position 0 and
    // findNext to position 2.
    QSet<qint64> matches;
    while (stmt.step())
        matches.insert(stmt.columnInt64(0));
    for (int p = std::max(start, 0); p < m_rows.size(); ++p) {
        if (matches.contains(m_rows[p])) {
            moveTo(p);
            return true;
        }
    }
    return false;
}

// ---- index, master, filter, range -------------------------------------------------------

QString Dataset::indexName() const
{
    // While open, the index in use answers; while closed, the name to be applied at the next open.
    if (m_open)
        return m_index >= 0 ? m_indexes[m_index].name : QString();
    return m_indexName;
}

QStringList Dataset::indexNames() const
{
    QStringList names;
    for (const IndexInfo& index : m_indexes)
        names << index.name;
    return names;
}

QStringList Dataset::indexFields() const
{
    QStringList names;
    if (m_open && m_index >= 0) {
        for (int column : m_indexes[m_index].columns)
            names << m_columns[column].name;
    }
    return names;
}

int Dataset::indexNamed(const QString& name) const
{
    // Going from the end lets the later of two indexes with the same stated name win. An unknown
    // name throws, so no negative number is returned.
    for (int i = int(m_indexes.size()) - 1; i >= 0; --i) {
        if (m_indexes[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    fail(QStringLiteral("no index named \"%1\"").arg(name));
}

void Dataset::setIndexName(const QString& name)
{
    if (!m_open) {
        m_indexName = name;
        return;
    }
    const int index = name.isEmpty() ? -1 : indexNamed(name);
    // Tested before anything is assigned, so a refusal leaves index, range and view as they were.
    if (m_master && (index < 0 || m_indexes[index].columns.size() < m_masterFields.size()))
        fail(QStringLiteral("index \"%1\" cannot carry the master link").arg(name));
    m_indexName = name;
    if (index == m_index)
        return;
    // Has to be read before the index changes, as a pending view may still look the row up in the
    // old order.
    const qint64 current = currentRowId();
    m_index = index;
    m_keyCount = index < 0 ? 0 : int(m_indexes[index].columns.size());
    m_hasRange = false; // a range belongs to the index it was set on
    m_rangeStart.clear();
    m_rangeEnd.clear();
    m_viewWhereDirty = true;
    // Read at once, because positionOf needs the row list to find the same record at its new
    // place.
    rebuildView();
    m_pos = current >= 0 ? positionOf(current) : -1;
    // This happens when there was no current record, for example because the range now dropped had
    // left none. Only then does the current record change, so only then is a move reported.
    const bool moved = m_pos < 0 && !m_rows.isEmpty();
    if (moved)
        m_pos = 0;
    m_eof = m_bof = false;
    notifyDataChanged();
    if (moved)
        notifyMoved();
}

// A null source takes the link off. On a closed table the link is just stored, and open checks it
// against the index.
void Dataset::setMasterSource(DataSource* source, const QString& masterFields)
{
    QStringList fields;
    for (const QString& part : masterFields.split(u';', Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            fields << part.trimmed();
    }
    if (source && fields.isEmpty())
        fail(QStringLiteral("a master link needs master fields"));
    if (source && source->dataset() == this)
        fail(QStringLiteral("a table cannot be its own master"));
    if (source == m_master && fields == m_masterFields)
        return;
    // Kept so that a link checkLink refuses can be undone completely, including the registration
    // with the former source.
    const QPointer<DataSource> old = m_master;
    const QStringList oldFields = m_masterFields;
    if (m_master)
        m_master->removeDetail(this);
    m_master = source;
    m_masterFields = source ? fields : QStringList();
    m_viewWhereDirty = true;
    if (source)
        source->addDetail(this);
    if (!m_open)
        return;
    try {
        checkLink();
    } catch (...) {
        if (m_master)
            m_master->removeDetail(this);
        m_master = old;
        m_masterFields = oldFields;
        m_viewWhereDirty = true;
        if (m_master)
            m_master->addDetail(this);
        throw;
    }
    viewChangedGoFirst();
}

// The text is parsed and, on an open table, its fields are resolved before anything is stored, so
// a bad filter throws and leaves the former one in force. The view changes only if filtering is
// switched on.
void Dataset::setFilter(const QString& text)
{
    FilterExpression expression = FilterExpression::parse(text, fileLabel(), m_tableName);
    if (m_open) {
        for (const QList<FilterExpression::Term>& group : expression.groups()) {
            for (const FilterExpression::Term& term : group)
                resolveField(term.field);
        }
    }
    m_filterText = text;
    m_filterExpr = expression;
    m_viewWhereDirty = true;
    if (m_open && m_filtered)
        viewChangedGoFirst();
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    m_viewWhereDirty = true;
    if (m_open)
        viewChangedGoFirst();
}

// Takes values for the leading key fields of the current index, and a new range replaces the
// former one. It lasts until cancelRange, a change of index or the close.
void Dataset::setRange(const QVariantList& start, const QVariantList& end)
{
    REQUIRE_OPEN();
    if (m_index < 0)
        fail(QStringLiteral("a range needs a current index"));
    if (start.isEmpty() || end.isEmpty() || start.size() > m_keyCount || end.size() > m_keyCount)
        fail(QStringLiteral("a range on index \"%1\" takes 1 to %2 values")
                 .arg(m_indexes[m_index].name)
                 .arg(m_keyCount));
    auto convert = [&](const QVariantList& in) {
        QVariantList out;
        for (int i = 0; i < in.size(); ++i) {
            QVariant v;
            const int column = m_indexes[m_index].columns[i];
            // A null is refused as well, since a comparison that comes down to a null is not true
            // in SQL.
            if (!convertFor(column, in[i], v) || v.isNull())
                fail(QStringLiteral("\"%1\" is not a value for this field").arg(in[i].toString()),
                    m_columns[column].name);
            out << v;
        }
        return out;
    };
    m_rangeStart = convert(start);
    m_rangeEnd = convert(end);
    m_hasRange = true;
    m_viewWhereDirty = true;
    viewChangedGoFirst();
}

void Dataset::cancelRange()
{
    if (!m_hasRange)
        return;
    m_hasRange = false;
    m_rangeStart.clear();
    m_rangeEnd.clear();
    m_viewWhereDirty = true;
    if (m_open)
        viewChangedGoFirst();
}

// ---- controls and sources ---------------------------------------------------------------

void Dataset::disableControls() { ++m_disableCount; }

// Pairs with disableControls, and pairs may nest: only the call that brings the count back to 0
// refreshes, and surplus calls are ignored. One dataChanged per source stands for all that the
// controls missed. The dataset's own signal is not repeated, as it was not held back.
void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        const QList<QPointer<DataSource>> sources = m_sources;
        for (const QPointer<DataSource>& source : sources) {
            if (source)
                source->notifyDataChanged();
        }
    }
}

void Dataset::append(const QVariantList&) { fail(QStringLiteral("the table is read-only")); }

// Called by DataSource::setDataset. Sources are not owned; entries of destroyed ones read as null
// and are cleared out here.
void Dataset::attachSource(DataSource* ds)
{
    m_sources.removeAll(nullptr);
    if (!m_sources.contains(ds))
        m_sources << ds;
}

void Dataset::detachSource(DataSource* ds) { m_sources.removeAll(ds); }

DataSource* Dataset::masterSource() const { return m_master.data(); }
