#pragma once

#include "platform/table/Field.h"
#include "platform/table/FilterExpression.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/TableSchema.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class DataSource;
class SqliteStatement;

// How findFirst/findNext compare a field with the searched value.
enum class FindOp { Contains, Equals };

// A cursor over a view of one SQLite table: the records in the order of the current index (no
// index: stored order), restricted by master link, range and filter, kept as a vector of row
// ids. Records of equal key keep their stored order. The current record is read lazily and
// cached; any row of the view can be read without moving (valueAt).
//
// Where the rows do not change while open (viewsRepeat), the row list is read when something
// first needs it, not when the view changes: opening the table, or a master's move, only notes
// what the view is (the master's values included), and the current record is then its first
// one. Reading the current record, asking whether the view is empty or going to a record by
// number ask the file for that one row; counting, walking or searching the view reads the list.
// Either way the answers are those of a list read at the change. A table nobody listens to is
// opened without reading a row, a view that follows a master is read only when someone reads
// it, and so most tables opened at start-up read no row before a window needs them.
//
// Moves: every change of the current record makes the details linked through this dataset's
// data sources take their first matching record and run their afterScroll (in link order),
// then notifies the data links, then emits afterScroll. A refused move (next on the last
// record, prior on the first) does the same once for the record that stays current and sets
// eof/bof; a repeated refused move does nothing. Any real move clears that state.
class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    void open(); // opening a non-empty view runs the move handling once, on the first record
    void close();
    bool isOpen() const { return m_open; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof || isEmpty(); }
    bool bof() const { return m_bof || isEmpty(); }
    bool isEmpty() const;

    int recordCount() const;
    int recNo() const; // 1-based; 0 when the view is empty
    void setRecNo(int n); // clamped into the view; a move unless n is the current record

    QStringList fieldNames() const;
    int fieldCount() const { return int(m_columns.size()); }
    int fieldIndex(QStringView name) const; // case-insensitive; -1 when absent
    bool isNumericField(int index) const;
    Field fieldByName(QStringView name) const; // unknown name -> StoreError
    QVariant value(int fieldIndex) const; // of the current record; null when empty
    QVariant valueAt(int row, QStringView field) const; // row 0-based in the view, no move
    QVariant valueAt(int row, int fieldIndex) const;

    // Reads the given fields of every row of the view, in view order, without moving the
    // cursor, as the UTF-8 text the store holds: no conversion and no copy, an empty field an
    // empty view, a number its text. The views live only during the call. visit returns false
    // to stop; the scan also stops when the view changes under it (close, range, filter...).
    // A search over every record reads its memos this way instead of converting each one.
    using TextVisitor = std::function<bool(int row, const QByteArrayView* texts)>;
    void scanText(const QVector<int>& fieldIndexes, const TextVisitor& visit) const;

    // The number of stored rows of the table, or of those whose field lies from `from` to `to`
    // (both included), whatever the view shows; nothing moves. A long walk tells from it how
    // much remains before it begins.
    qint64 storedRowCount(QStringView field = {}, qint64 from = 0, qint64 to = 0) const;

    // Gives back the pages of its file that the dataset's connection has read through the
    // mapping (SqliteDb::releaseMapping). A walk over the rows (TextScan) does so as it goes
    // and when it ends, and a query while its statement runs: otherwise every page they read
    // stays counted in the process's memory, while the windows go on to read a few pages each.
    void releaseMapping() const;

    // The same scan in parts, for a long walk that hands the event loop back between them.
    // Each run() visits rows until the visitor returns false (a pause after that row), the rows
    // end, or the view changes under it (which ends the scan); it returns true while rows are
    // left. The connection, the statement and the row list are held from one run to the next.
    //
    // Unmapped reads the file through a connection of the scan's own that does not map it: a
    // walk over every record of a large file then leaves none of it in the process's memory
    // (a mapped file counts there page by page as it is read), at the cost of a read call
    // per page. Only a table kept in a file has such a connection; the others read as usual.
    //
    // numberFields are read along, not as text: a visitor asks for the ones it needs (an id of
    // the few rows it keeps) with storedWholeNumber(), which spares writing every row's number
    // out as text.
    enum class Reading { Shared, Unmapped };
    class TextScan {
    public:
        TextScan(const Dataset& dataset, const QVector<int>& fieldIndexes, Reading reading = Reading::Shared,
            const QVector<int>& numberFields = {});
        ~TextScan();
        TextScan(const TextScan&) = delete;
        TextScan& operator=(const TextScan&) = delete;
        bool run(const TextVisitor& visit);
        bool done() const { return m_done; }
        // During a visit, the k-th number field of the row visited: as a whole number when it is
        // stored as one (an integer, or a real without a fraction below 10^15, whose text says
        // no more), else nothing; and its text as the store gives it (empty for a row gone).
        std::optional<qint64> storedWholeNumber(int k) const;
        QByteArrayView storedText(int k) const;

    private:
        bool viewChanged() const;
        void read(bool found);

        QPointer<const Dataset> m_dataset;
        std::shared_ptr<SqliteDb> m_db;
        QVector<qint64> m_rows; // shared with the view's own while it is unchanged: read only
        quint64 m_viewGeneration = 0; // the dataset's when the scan began
        std::unique_ptr<SqliteStatement> m_stmt;
        bool m_sorted = false;
        int m_fields = 0;
        int m_numbers = 0;
        bool m_found = false; // the row being visited is in the table
        int m_row = 0; // the next row of the view to visit
        bool m_pending = false; // the sorted statement stands on a row not yet visited
        qint64 m_pendingId = 0;
        bool m_stmtDone = false;
        bool m_done = false;
        QVarLengthArray<QByteArrayView, 16> m_texts;
        QList<SqliteDb::Mapping> m_mapped; // of the dataset's own connection, read through
        qsizetype m_readSinceRelease = 0;
    };

    // Moves to the first record of the view, in view order, whose fields (";"-separated)
    // equal the values exactly; text given for a numeric field is compared by its number.
    // Not found: false, and the cursor stays where it was.
    bool locate(const QString& fields, const QVariantList& values);

    // Suspends (nested) and resumes the refresh of the data links; resuming the outermost
    // level tells every link that the data changed.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // The schema the opened table must match (checked on open); none by default.
    void setSchema(const TableSchema& schema) { m_schema = schema; }
    const TableSchema& schema() const { return m_schema; }

    // Adding rows; only the in-memory table accepts it, every other dataset is read-only.
    virtual void append(const QVariantList& values);

    // The name of the file (or "Memory", or "query") used in error messages.
    virtual QString fileLabel() const = 0;
    QString sqlTableName() const { return m_tableName; }

signals:
    void afterScroll(); // after every change of the current record (order above)
    void dataChanged(); // the view changed (open, index, filter, range, master move)

protected:
    // --- the part a subclass provides ---
    // Makes the connection and names the table; called by open().
    struct Storage {
        std::shared_ptr<SqliteDb> db;
        QString schemaName; // "main", "temp", ...
        QString tableName; // as in the database
        // A fixed view: exactly these rows of the table, in this order (a query's result read
        // in place from its source table). Such a view takes no index, range, filter or link.
        bool fixedRows = false;
        QVector<qint64> rows;
    };
    virtual Storage openStorage() = 0;
    virtual void closeStorage() { }
    // A new read-only connection to the same file that does not map it; null when the data
    // lives in no file of its own.
    virtual std::shared_ptr<SqliteDb> openUnmappedConnection() const { return nullptr; }
    // Whether the same statement over the same connection always gives the same rows (a file
    // that no one writes while its connection lives): the last views are then kept and taken
    // again instead of read, as a table closed and opened again, or cut from its master and put
    // back, asks for the same ones.
    virtual bool viewsRepeat() const { return false; }

    // --- operations that Table and MemoryTable publish ---
    void setIndexName(const QString& name); // keeps the current record; "" = stored order
    QString indexName() const; // the name as stored in the file when known
    QStringList indexNames() const;
    QStringList indexFields() const; // key fields of the current index
    bool findKey(const QVariantList& values); // on the leading fields of the current index
    // findKey on the leading fields of another index, for a look-up that does not change the
    // order: the current index is back afterwards, found or not, and when the find fails.
    bool findKeyIn(const QString& index, const QVariantList& values);

    void setMasterSource(DataSource* source, const QString& masterFields = {});
    DataSource* masterSource() const;
    QString masterFields() const { return m_masterFields.join(u';'); }

    void setFilter(const QString& text); // StoreError when outside the filter grammar
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    void setRange(const QVariantList& start, const QVariantList& end); // on the current index
    void cancelRange();
    bool hasRange() const { return m_hasRange; }

    // `through`, when given, names an SQL function of one text that the field is compared
    // through (Contains only); the value is then expected in that function's terms already.
    void setFindCondition(const QString& field, FindOp op, const QVariant& value,
        const char* through = nullptr);
    bool findFirst();
    bool findNext();

    [[noreturn]] void fail(const QString& reason, const QString& field = {}) const;
    void requireClosed(const char* what) const;
    // After the stored rows changed: rebuild the view and go to its first record, or to the
    // given row (a move with its handlers in both cases).
    void viewChangedGoFirst();
    void showRow(qint64 rowid);
    // Appending in insertion order, when the view is the plain stored order: no rebuild.
    bool viewIsStoredOrder() const;
    SqliteDb* db() const { return m_db.get(); }
    QString quotedTable() const;

private:
    friend class DataSource;

    // The index of that name (case does not matter; of two alike, the last); the store's
    // error when the table has none.
    int indexNamed(const QString& name) const;

    struct Column {
        QString name;
        bool numeric = false;
    };
    struct IndexInfo {
        QString name;
        QVector<int> columns;
    };

    void loadColumns();
    void checkLink();
    int resolveField(QStringView name) const; // StoreError when absent
    QVector<int> resolveFields(const QString& fields) const;
    bool convertFor(int column, const QVariant& in, QVariant& out) const;
    QString viewConditions(QVariantList& binds, bool& impossible) const;
    QString viewWhereSql() const; // cached until the view's shape changes
    bool viewBinds(QVariantList& binds) const; // false: the view is empty by its link
    QString orderClause() const;
    // The view changed: noted now (with the master's values), read when needed unless its rows
    // may change. The current record becomes the first of the view.
    void invalidateView();
    void rebuildView(); // invalidateView and read the list at once
    void ensureView() const; // reads the noted view's list if it is not read
    // Reads the noted view's list; with keptOnly, only when a kept view has it (false if not).
    bool buildView(bool keptOnly = false);
    // The row at `pos` of a view not read yet, found without reading the list (into
    // m_probedRow); false when the view has no such row.
    bool probeRow(int pos) const;
    bool hasMoveListeners() const; // a move would run anything: handlers, details or controls
    qint64 currentRowId() const; // -1 when there is no current record
    QString viewSql() const;
    SqliteStatement& viewStatement();
    bool takeRepeatedView(const QVariantList& binds);
    void rememberView(const QVariantList& binds);
    void invalidateRowCache();
    void moveTo(int pos); // a real move
    void refused(bool atEnd);
    void notifyMoved();
    void notifyDataChanged();
    void masterMoved(); // called by the master's data source
    QVariant readRow(qint64 rowid, int column) const;
    int compareKey(int row, const QVariantList& key, int n) const;
    void readKeys();
    bool findFrom(int start);
    void attachSource(DataSource* ds);
    void detachSource(DataSource* ds);
    int positionOf(qint64 rowid) const;

    bool m_open = false;
    std::shared_ptr<SqliteDb> m_db;
    QString m_schemaName;
    QString m_tableName;
    TableSchema m_schema;

    QVector<Column> m_columns;
    QHash<QString, int> m_columnByName; // lower-case name -> column
    QVector<IndexInfo> m_indexes;
    QString m_indexName; // as requested
    int m_index = -1; // into m_indexes

    QPointer<DataSource> m_master;
    QStringList m_masterFields;
    QString m_filterText;
    FilterExpression m_filterExpr;
    bool m_filtered = false;
    bool m_hasRange = false;
    QVariantList m_rangeStart, m_rangeEnd;

    QString m_findField;
    FindOp m_findOp = FindOp::Contains;
    QVariant m_findValue;
    QString m_findThrough;

    bool m_fixedView = false;
    QVector<qint64> m_fixedRows;
    QString m_viewSql;
    mutable QString m_viewWhere;
    mutable bool m_viewWhereDirty = true;
    std::unique_ptr<SqliteStatement> m_viewStmt;
    mutable std::unique_ptr<SqliteStatement> m_rowStmt; // prepared at the first read of a row
    mutable qint64 m_rowStmtKey = -1;
    QVector<qint64> m_rows;
    // The view noted but its list not read (m_rows empty then): m_pendingBinds are the values it
    // was noted with. m_pos is then the current position, 0 unless a move by number found its
    // row; m_probed says whether the row at m_pos has been looked up, m_probedRow is it (only a
    // row found is kept: not found, the list is read).
    bool m_viewPending = false;
    QVariantList m_pendingBinds;
    mutable bool m_probed = false;
    mutable qint64 m_probedRow = -1;
    // m_keyCount values per row of m_rows, read at the first find by key after the view was
    // built: most views are never searched by key, and their keys would cost a value per field
    // and row at every open.
    QVector<QVariant> m_keys;
    bool m_keysRead = true;
    QVariantList m_viewBinds; // what the view was built with, to read its keys alike
    // A view once read, kept while its connection lives (viewsRepeat), the latest first.
    struct RepeatedView {
        std::weak_ptr<SqliteDb> db;
        QString sql;
        QVariantList binds;
        QVector<qint64> rows;
    };
    QList<RepeatedView> m_repeatedViews;
    quint64 m_viewGeneration = 0; // counts the views built and the closes, for a scan to tell
    int m_keyCount = 0;
    int m_pos = -1;
    bool m_eof = false;
    bool m_bof = false;
    mutable QVector<QVariant> m_cache;
    mutable QVector<bool> m_cached;

    int m_disableCount = 0;
    QList<QPointer<DataSource>> m_sources; // data sources over this dataset
};
