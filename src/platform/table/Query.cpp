/*
 * Runs a SELECT over several table files and offers the result as a table of its own. Opening
 * attaches the files to an in-memory SQLite database as f1, f2 and so on, in the order added, and
 * copies the rows into a temporary table that is handed to Dataset as its storage. Files and
 * statement can be changed only while closed; parameters are read at opening, so a later change
 * waits for the next one.
 */
#include "platform/table/Query.h"

#include "platform/table/PathResolver.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QString resultTable = QStringLiteral("query_result");
}

Query::Query(QObject* parent)
    : Dataset(parent)
{
}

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
}

void Query::clearTables()
{
    requireClosed("the tables of a query");
    m_tables.clear();
}

void Query::setSql(const QString& sql)
{
    // Setting the same text again is accepted even while the query is open.
    if (sql == m_sql)
        return;
    requireClosed("the statement");
    m_sql = sql;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    // A name is held once: a second value replaces the first.
    for (auto& param : m_params) {
        if (param.first == name) {
            param.second = value;
            return;
        }
    }
    m_params << qMakePair(name, value);
}

void Query::clearParams() { m_params.clear(); }

Dataset::Storage Query::openStorage()
{
    QString statement = m_sql.trimmed();
    // The statement becomes the tail of a CREATE TABLE, so closing semicolons are dropped.
    while (statement.endsWith(u';'))
        statement.chop(1);
    // Matches only at the very start, so a statement led by an SQL comment is refused.
    static const QRegularExpression select(
        QStringLiteral("^(SELECT|WITH)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!select.match(statement).hasMatch())
        throw StoreError(fileLabel(), {}, {}, QStringLiteral("a query must be a SELECT statement"));

    auto conn = std::make_shared<SqliteDb>(QString(), SqliteDb::Mode::Memory, fileLabel());
    for (int i = 0; i < m_tables.size(); ++i) {
        const QString path = PathResolver::resolveFile(m_tables[i].folder, m_tables[i].fileName);
        const QString label = QFileInfo(path).fileName();
        {
            // Read the file once on its own so that a damaged or foreign file is reported
            // under its own name.
            SqliteDb probe(path, SqliteDb::Mode::ReadOnly, label);
            SqliteStatement check(probe, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            check.step();
        }
        SqliteStatement attach(*conn, QStringLiteral("ATTACH DATABASE ? AS f%1").arg(i + 1));
        // The path is percent-encoded so that a '?' or '#' in a file name is not read as part of
        // the URI's syntax; mode=ro keeps the file from being written.
        attach.bind(1,
            QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        attach.step();
    }
    // The CREATE below writes, which SQLite refuses while query_only is on.
    conn->exec(QStringLiteral("PRAGMA query_only = 0"));
    // The rows are copied here, so later changes to the files do not show until the query is
    // opened again.
    SqliteStatement create(
        *conn, QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(resultTable) + statement);
    for (const auto& [name, value] : m_params)
        create.bindNamed(name, value);
    create.step();
    // Stored only after every step has succeeded; an exception earlier leaves m_conn as it was.
    m_conn = conn;
    Storage storage;
    storage.db = conn;
    storage.schemaName = QStringLiteral("temp");
    storage.tableName = resultTable;
    return storage;
}

void Query::closeStorage() { m_conn.reset(); }
