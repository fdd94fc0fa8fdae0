#include "platform/table/Table.h"

#include "platform/table/PathResolver.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"

#include <QFileInfo>

Table::Table(QObject* parent)
    : Dataset(parent)
{ }

Table::~Table() { close(); }

void Table::setFolder(const QString& folder)
{
    if (folder == m_folder)
        return;
    requireClosed("the folder");
    m_folder = folder;
}

void Table::setTableName(const QString& name)
{
    if (name == m_fileName)
        return;
    requireClosed("the table name");
    m_fileName = name;
}

QString Table::fileLabel() const
{
    if (isOpen() && !m_path.isEmpty())
        return QFileInfo(m_path).fileName();
    if (m_fileName.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        return m_fileName;
    return m_fileName + QStringLiteral(".DAT");
}

std::shared_ptr<SqliteDb> Table::openUnmappedConnection() const
{
    if (m_path.isEmpty())
        return nullptr;
    auto db = std::make_shared<SqliteDb>(m_path, SqliteDb::Mode::ReadOnly, fileLabel());
    db->exec(QStringLiteral("PRAGMA query_only = 1"));
    db->exec(QStringLiteral("PRAGMA mmap_size = 0"));
    return db;
}

Dataset::Storage Table::openStorage()
{
    if (m_fileName.isEmpty())
        throw StoreError({}, {}, {}, QStringLiteral("no table name set"));
    const QString name = fileLabel();
    m_path = PathResolver::resolveFile(m_folder, name);
    const QString label = QFileInfo(m_path).fileName();
    const SqliteDb::FileStamp stamp = SqliteDb::stampOf(m_path);
    std::shared_ptr<SqliteDb> db;
    if (m_kept && m_keptPath == m_path && m_keptStamp == stamp && stamp.inode >= 0
        && !SqliteDb::fileHasMoved(*m_kept, QStringLiteral("main"))) {
        db = m_kept;
        db->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    } else {
        m_kept.reset();
        db = std::make_shared<SqliteDb>(m_path, SqliteDb::Mode::ReadOnly, label);
        db->exec(QStringLiteral("PRAGMA query_only = 1"));
        // Content files are read, never written: mapping them spares a system call per page on
        // every move of the aya cursor.
        db->exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
        // Keep the shared lock once taken: otherwise every statement locks, checks and unlocks
        // the file again, which is most of the cost of a move.
        db->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    }

    // The first read of the file: a file that is not a database fails here.
    const QString wanted = TableSchema::tableNameOf(name);
    QString tableName;
    try {
        SqliteStatement find(*db,
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND "
                           "name = ? COLLATE NOCASE"),
            wanted);
        find.bind(1, wanted);
        if (!find.step())
            throw StoreError(label, wanted, {}, QStringLiteral("the file holds no table of this name"));
        tableName = find.column(0).toString();
    } catch (...) {
        m_kept.reset();
        throw;
    }
    m_kept = db;
    m_keptPath = m_path;
    m_keptStamp = stamp;
    Storage storage;
    storage.db = db;
    storage.schemaName = QStringLiteral("main");
    storage.tableName = tableName;
    return storage;
}

void Table::closeStorage()
{
    if (!m_kept)
        return;
    // The lock kept in exclusive mode goes with the next read after the mode is back to normal.
    try {
        m_kept->exec(QStringLiteral("PRAGMA locking_mode = NORMAL"));
        m_kept->exec(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
    } catch (const StoreError&) {
        m_kept.reset();
    }
}
