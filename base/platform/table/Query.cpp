#include "platform/table/Query.h"

#include "platform/table/PathResolver.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

namespace {

const QString resultTable = QStringLiteral("query_result");

QString schemaOf(int i) { return QStringLiteral("f%1").arg(i + 1); }

QString unquotedName(const QString& name)
{
    if (name.size() >= 2) {
        const QChar open = name.front();
        if (open == u'"' || open == u'`')
            return name.mid(1, name.size() - 2).replace(QString(2, open), QString(open));
        if (open == u'[')
            return name.mid(1, name.size() - 2);
    }
    return name;
}

// Whether the text holds UNION, INTERSECT or EXCEPT outside literals, quoted names and
// comments: the rows of a compound statement need not be rows of one table.
bool hasCompoundPart(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("(UNION|INTERSECT|EXCEPT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = text.indexOf(close, i + 1);
            if (end < 0)
                return true; // unterminated: leave it to SQLite and the general path
            i = end; // a doubled quote is two literals back to back, which reads the same
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            if (end < 0)
                return false;
            i = end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 1;
        } else if (c.isLetter() && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'_'))) {
            if (word.match(text, i, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption)
                    .hasMatch())
                return true;
        }
    }
    return false;
}

} // namespace

Query::Query(QObject* parent)
    : Dataset(parent)
{ }

Query::~Query() { close(); }

QString Query::fileLabel() const
{
    if (m_tables.size() == 1)
        return m_tables.first().fileName;
    return QStringLiteral("query");
}

void Query::addTable(const QString& folder, const QString& fileName)
{
    requireClosed("the tables of a query");
    m_tables << Attached { folder, fileName };
    dropConnection();
}

void Query::clearTables()
{
    requireClosed("the tables of a query");
    m_tables.clear();
    dropConnection();
}

void Query::setSql(const QString& sql)
{
    if (sql == m_sql)
        return;
    requireClosed("the statement");
    m_sql = sql;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    for (auto& param : m_params) {
        if (param.first == name) {
            param.second = value;
            return;
        }
    }
    m_params << qMakePair(name, value);
}

void Query::clearParams() { m_params.clear(); }

QList<Query::FileStamp> Query::currentFiles() const
{
    QList<FileStamp> files;
    for (const Attached& table : m_tables) {
        FileStamp stamp;
        stamp.path = PathResolver::resolveFile(table.folder, table.fileName);
        stamp.file = SqliteDb::stampOf(stamp.path);
        files << stamp;
    }
    return files;
}

void Query::dropConnection()
{
    m_stmt.reset();
    m_stmtSql.clear();
    m_conn.reset();
    m_attached.clear();
    m_resultTable = false;
}

void Query::attachFiles(const QList<FileStamp>& files)
{
    dropConnection();
    auto conn = std::make_shared<SqliteDb>(QString(), SqliteDb::Mode::Memory, fileLabel());
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i].path;
        const QString label = QFileInfo(path).fileName();
        {
            // Read the file once on its own so that a damaged or foreign file is reported
            // under its own name.
            SqliteDb probe(path, SqliteDb::Mode::ReadOnly, label);
            SqliteStatement check(probe, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            check.step();
        }
        SqliteStatement attach(*conn, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schemaOf(i)));
        attach.bind(1, SqliteDb::immutableUri(path) + QStringLiteral("&mode=ro"));
        attach.step();
        // Attached files are only read: mapping them spares a system call per page read.
        conn->exec(QStringLiteral("PRAGMA %1.mmap_size = 268435456").arg(schemaOf(i)));
    }
    conn->exec(QStringLiteral("PRAGMA query_only = 0"));
    m_conn = conn;
    m_attached = files;
}

SqliteStatement& Query::prepared(const QString& sql)
{
    if (!m_stmt || sql != m_stmtSql) {
        m_stmt.reset();
        m_stmtSql.clear();
        m_stmt = std::make_unique<SqliteStatement>(*m_conn, sql);
        m_stmtSql = sql;
    } else {
        m_stmt->reset();
    }
    return *m_stmt;
}

bool Query::openInPlace(const QString& statement, Storage& storage)
{
    static const QRegularExpression wholeRows(
        QStringLiteral("^SELECT\\s+\\*(\\s+FROM\\s+(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`(?:[^`]|``)+`"
                       "|[A-Za-z_][A-Za-z0-9_]*)(\\s+(?:WHERE|GROUP|ORDER|LIMIT)\\b.*)?)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = wholeRows.match(statement);
    if (!match.hasMatch() || hasCompoundPart(match.captured(3)))
        return false;

    // The table the name stands for: SQLite looks through the attached files in their order.
    const QString name = unquotedName(match.captured(2));
    QString schema, table;
    for (int i = 0; i < m_attached.size() && table.isEmpty(); ++i) {
        SqliteStatement find(*m_conn,
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                           "name = ? COLLATE NOCASE")
                .arg(schemaOf(i)));
        find.bind(1, name);
        if (find.step()) {
            schema = schemaOf(i);
            table = find.column(0).toString();
        }
    }
    if (table.isEmpty())
        return false;

    // The row id comes last so that "ORDER BY 2" still names the statement's own column, and
    // every field stays in the list so that SQLite plans (and orders) the rows as it would for
    // the statement as written.
    SqliteStatement& stmt = prepared(QStringLiteral("SELECT *, rowid") + match.captured(1));
    for (const auto& [param, value] : m_params)
        stmt.bindNamed(param, value);
    const int rowidColumn = stmt.columnCount() - 1;
    QVector<qint64> rows;
    while (stmt.step())
        rows << sqlite3_column_int64(stmt.handle(), rowidColumn);
    stmt.reset();
    storage.schemaName = schema;
    storage.tableName = table;
    storage.fixedRows = true;
    storage.rows = std::move(rows);
    return true;
}

Dataset::Storage Query::openStorage()
{
    QString statement = m_sql.trimmed();
    while (statement.endsWith(u';'))
        statement.chop(1);
    static const QRegularExpression select(QStringLiteral("^(SELECT|WITH)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!select.match(statement).hasMatch())
        throw StoreError(fileLabel(), {}, {}, QStringLiteral("a query must be a SELECT statement"));

    const QList<FileStamp> files = currentFiles();
    bool fresh = m_conn && files == m_attached;
    for (int i = 0; fresh && i < files.size(); ++i)
        fresh = !SqliteDb::fileHasMoved(*m_conn, schemaOf(i));
    if (!fresh)
        attachFiles(files);
    Storage storage;
    storage.db = m_conn;
    // The statement may read most of its files to find a few rows: it gives back what it
    // read as it goes, and the rows found are read again from the pages they stand on.
    const SqliteDb::ReleasingReads releasing(*m_conn);
    if (openInPlace(statement, storage))
        return storage;

    m_conn->exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(resultTable));
    m_resultTable = false;
    SqliteStatement create(*m_conn, QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(resultTable) + statement);
    for (const auto& [name, value] : m_params)
        create.bindNamed(name, value);
    create.step();
    m_resultTable = true;
    storage.schemaName = QStringLiteral("temp");
    storage.tableName = resultTable;
    return storage;
}

void Query::closeStorage()
{
    if (!m_resultTable)
        return;
    m_resultTable = false;
    try {
        m_conn->exec(QStringLiteral("DROP TABLE temp.%1").arg(resultTable));
    } catch (const StoreError&) {
        dropConnection(); // a fresh connection next time rather than a stale result
    }
}
