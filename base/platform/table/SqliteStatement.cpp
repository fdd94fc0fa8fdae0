/*
 * Wraps one sqlite3_stmt: the constructor compiles the SQL, values are bound by index or by name,
 * step() advances to the next row, and the column readers serve that row until the next step or
 * reset. Failures in compiling, binding and stepping are thrown as StoreError under the
 * connection's file label. The connection is held as a plain pointer, so it must outlive the use
 * of the statement. SQLite refuses a bind on a statement that has been stepped and not reset, so
 * reset() belongs between two runs.
 */
#include "platform/table/SqliteStatement.h"

#include "platform/table/SqliteDb.h"
#include "platform/table/StoreError.h"

#include <sqlite3.h>
#include <utility>

SqliteStatement::SqliteStatement(const SqliteDb& db, const QString& sql, const QString& table)
    : m_db(&db)
    , m_table(table)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db.handle(), text.constData(), int(text.size()),
        SQLITE_PREPARE_PERSISTENT, &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        // A failed prepare leaves m_stmt null, so this call does nothing and the connection's
        // error message is still there for fail() to read.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.fail(rc, table);
    }
    // One statement only: whatever follows a ';' would otherwise be silently dropped.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        // No destructor runs when a constructor throws, so the compiled statement must be released
        // here. "SELECT 1; " passes, while "SELECT 1; SELECT 2" leaves a tail and is refused.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw StoreError(db.fileLabel(), table, {}, QStringLiteral("only one statement is allowed"));
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db)
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_table(std::move(other.m_table))
{ }

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    // Without this test a self-assignment would finalize the handle and then keep it.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_table = std::move(other.m_table);
    }
    return *this;
}

void SqliteStatement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because the local array
            // is gone before the statement runs.
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        m_db->fail(rc, m_table, QStringLiteral("cannot bind a value"));
}

void SqliteStatement::bindNamed(const QString& name, const QVariant& value)
{
    QString bare = name;
    if (!bare.isEmpty() && (bare[0] == u':' || bare[0] == u'@' || bare[0] == u'$'))
        bare.remove(0, 1);
    // SQLite counts the prefix as part of the name, so ":id" is looked up as ":id", "@id" and
    // "$id" in turn, and only the first one found is bound.
    for (const char prefix : { ':', '@', '$' }) {
        const QByteArray key = QByteArray(1, prefix) + bare.toUtf8();
        const int index = sqlite3_bind_parameter_index(m_stmt, key.constData());
        if (index > 0) {
            bind(index, value);
            return;
        }
    }
    throw StoreError(m_db->fileLabel(), m_table, {},
        QStringLiteral("the statement has no parameter \"%1\"").arg(bare));
}

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset makes the statement usable again and returns the error of the failed run; rc
    // stands in if it reports none.
    const int code = sqlite3_reset(m_stmt);
    m_db->fail(code != SQLITE_OK ? code : rc, m_table);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    // Bindings survive sqlite3_reset, so without this a parameter not bound again would keep its
    // value from the last run instead of being NULL.
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString SqliteStatement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }

QVariant SqliteStatement::column(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, since fetching may convert the value to UTF-8
        // and change its length.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return QVariant();
    }
}

// SQLite converts here: NULL reads as 0, so a caller who must tell the two apart needs column().
qint64 SqliteStatement::columnInt64(int i) const { return sqlite3_column_int64(m_stmt, i); }
