#include "platform/table/SqliteDb.h"

#include "platform/table/LikeMatcher.h"
#include "platform/table/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

struct RegisteredFunction {
    QByteArray name;
    SqliteDb::ScalarFunction function;
};

QList<RegisteredFunction>& registeredFunctions()
{
    static QList<RegisteredFunction> functions;
    return functions;
}

QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

void SqliteDb::registerFunction(const char* name, ScalarFunction function)
{
    const QMutexLocker lock(&registryMutex());
    for (const RegisteredFunction& f : registeredFunctions()) {
        if (f.name == name)
            return;
    }
    registeredFunctions().append({ QByteArray(name), function });
}

SqliteDb::SqliteDb(const QString& path, Mode mode, const QString& fileLabel)
    : m_label(fileLabel)
{
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
    case Mode::Memory:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    QByteArray name = mode == Mode::Memory ? QByteArray(":memory:") : path.toUtf8();
    if (mode == Mode::ReadOnly) {
        // SQLite would open a folder or a missing file and fail at the first read with a
        // message that names neither.
        const QFileInfo info(path);
        if (info.isDir())
            throw StoreError(m_label, {}, {}, QStringLiteral("a folder, not a table file"));
        if (!info.exists())
            throw StoreError(m_label, {}, {}, QStringLiteral("file not found"));
        name = immutableUri(path).toUtf8();
    }
    // No count of the memory SQLite takes: the count is one lock for the whole process, taken
    // on every allocation, and a search reads on one thread while it stores on another. It can
    // be turned off only before SQLite starts, so at the first connection.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(configured);
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError(m_label, {}, {}, reasonFor(rc, message));
    }
    sqlite3_extended_result_codes(m_db, 0);
    // LIKE with its usual meaning, matched on the bytes: the Quran search runs it on every aya.
    const int like = LikeMatcher::install(m_db);
    if (like != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError(m_label, {}, {}, reasonFor(like, message));
    }
    QList<RegisteredFunction> functions;
    {
        const QMutexLocker lock(&registryMutex());
        functions = registeredFunctions();
    }
    for (const RegisteredFunction& f : functions) {
        const int rc = sqlite3_create_function_v2(m_db, f.name.constData(), 1,
            SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.function, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
            throw StoreError(m_label, {}, {}, reasonFor(rc, message));
        }
    }
}

// Content files never change while the program reads them: told so, SQLite takes no locks and
// makes no journal or -wal/-shm files beside them (a read must leave the data root as it was),
// and spares the lock and journal probes of every read.
QString SqliteDb::immutableUri(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1");
}

SqliteDb::~SqliteDb() { sqlite3_close_v2(m_db); }

void SqliteDb::exec(const QString& sql, const QString& table)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        fail(rc, table);
}

void SqliteDb::fail(int rc, const QString& table, const QString& what) const
{
    QString reason = reasonFor(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    if (!what.isEmpty())
        reason = what + QStringLiteral(": ") + reason;
    throw StoreError(m_label, table, {}, reason);
}

QString SqliteDb::reasonFor(int rc, const QString& sqliteMessage)
{
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("not a table file (not an SQLite database)");
    case SQLITE_CORRUPT:
        return QStringLiteral("the file is damaged (%1)").arg(sqliteMessage);
    case SQLITE_READONLY:
        return QStringLiteral("the table is read-only");
    case SQLITE_CANTOPEN:
        return QStringLiteral("cannot open the file (%1)").arg(sqliteMessage);
    default:
        return sqliteMessage.isEmpty() ? QStringLiteral("error %1").arg(rc) : sqliteMessage;
    }
}

bool SqliteDb::fileHasMoved(const SqliteDb& db, const QString& schema)
{
    int moved = 0;
    const int rc = sqlite3_file_control(db.m_db, schema.toUtf8().constData(), SQLITE_FCNTL_HAS_MOVED, &moved);
    return rc != SQLITE_OK || moved != 0;
}

SqliteDb::FileStamp SqliteDb::stampOf(const QString& path)
{
    FileStamp stamp;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.device = qint64(info.st_dev);
    stamp.inode = qint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}
