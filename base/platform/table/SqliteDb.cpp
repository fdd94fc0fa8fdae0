#include "platform/table/SqliteDb.h"

#include "platform/table/LikeMatcher.h"
#include "platform/table/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // on every allocation, and a search reads on one thread while it stores on another. Such
    // settings can be made only before SQLite starts, so at the first connection.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Nor a block of page slots made ready for every connection: the content files are
        // read through their mapping, and a block is memory the system must hand over page by
        // page before the first read (a third of opening a table, some twenty times at
        // start-up). Pages come one by one when a connection needs them.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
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

namespace {
constexpr qint64 kSmallestReleased = 8 * 1024 * 1024;
} // namespace

const QList<SqliteDb::Mapping>& SqliteDb::mappings() const
{
    if (m_mappingsKnown)
        return m_mappings;
    m_mappingsKnown = true;
    m_mappings.clear();
    QList<QByteArray> schemas;
    {
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &list, nullptr) == SQLITE_OK) {
            while (sqlite3_step(list) == SQLITE_ROW) {
                const auto* file = reinterpret_cast<const char*>(sqlite3_column_text(list, 2));
                if (file && *file)
                    schemas << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
            }
        }
        sqlite3_finalize(list);
    }
    const qint64 pageSize = ::sysconf(_SC_PAGESIZE);
    for (const QByteArray& schema : schemas) {
        sqlite3_int64 limit = 0;
        sqlite3_stmt* size = nullptr;
        const QByteArray ask = "PRAGMA \"" + schema + "\".mmap_size";
        if (sqlite3_prepare_v2(m_db, ask.constData(), -1, &size, nullptr) == SQLITE_OK
            && sqlite3_step(size) == SQLITE_ROW)
            limit = sqlite3_column_int64(size, 0);
        sqlite3_finalize(size);
        sqlite3_file* file = nullptr;
        if (limit <= 0
            || sqlite3_file_control(m_db, schema.constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
            || !file || !file->pMethods || file->pMethods->iVersion < 3)
            continue;
        sqlite3_int64 bytes = 0;
        if (file->pMethods->xFileSize(file, &bytes) != SQLITE_OK)
            continue;
        // Whole pages of the mapping only: past its end may lie memory of another kind.
        const qint64 length = std::min<qint64>(bytes, limit) / pageSize * pageSize;
        // A small file counts whole at the most, and its pages are the ones the next reads
        // want again (the Quran's text: every aya move and search).
        if (length >= kSmallestReleased)
            m_mappings << Mapping { file, length };
    }
    return m_mappings;
}

void SqliteDb::releasePages(const QList<Mapping>& mapped)
{
    for (const Mapping& m : mapped) {
        auto* file = static_cast<sqlite3_file*>(m.file);
        // SQLite hands out where the file is mapped only as a page it lends; the whole
        // length is asked for, so a file mapped shorter than that is left alone.
        void* start = nullptr;
        if (file->pMethods->xFetch(file, 0, int(std::min<qint64>(m.length, INT_MAX)), &start) != SQLITE_OK
            || !start)
            continue;
        // Read-only and shared with the file: dropped pages read back the same from the
        // page cache.
        ::madvise(start, size_t(m.length), MADV_DONTNEED);
        file->pMethods->xUnfetch(file, 0, start);
    }
}

namespace {
// How many steps of a statement's program between two releases: a row of a scan takes ten or
// so, so about a hundred rows (the books' chapters: some MiB).
constexpr int kStepsBetweenReleases = 1000;
} // namespace

SqliteDb::ReleasingReads::ReleasingReads(const SqliteDb& db)
    : m_db(db)
    , m_mapped(db.mappings())
{
    if (!m_mapped.isEmpty())
        sqlite3_progress_handler(m_db.handle(), kStepsBetweenReleases, &ReleasingReads::progress, this);
}

SqliteDb::ReleasingReads::~ReleasingReads()
{
    if (m_mapped.isEmpty())
        return;
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
    // A short statement read a few pages, which the next reads are likely to want again.
    if (m_released)
        releasePages(m_mapped);
}

int SqliteDb::ReleasingReads::progress(void* self)
{
    auto* reads = static_cast<ReleasingReads*>(self);
    releasePages(reads->m_mapped);
    reads->m_released = true;
    return 0; // go on
}

void SqliteDb::exec(const QString& sql, const QString& table)
{
    m_mappingsKnown = false; // a pragma or an attached file may change what is mapped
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
