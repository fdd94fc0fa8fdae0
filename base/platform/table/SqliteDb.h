#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// An owned SQLite connection. Every failure becomes a StoreError naming `fileLabel`.
class SqliteDb {
public:
    enum class Mode { ReadOnly, ReadWrite, Create, Memory };

    SqliteDb(const QString& path, Mode mode, const QString& fileLabel);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return m_db; }

    // A scalar SQL function of one argument that every connection opened after the call knows
    // by that name (the program's own comparisons of text). Registering a name again changes
    // nothing.
    using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
    static void registerFunction(const char* name, ScalarFunction function);
    const QString& fileLabel() const { return m_label; }
    void exec(const QString& sql, const QString& table = {});

    // Turns an SQLite result code into a StoreError with a readable reason.
    [[noreturn]] void fail(int rc, const QString& table, const QString& what = {}) const;
    static QString reasonFor(int rc, const QString& sqliteMessage);
    // The URI that opens a content file read-only and unchanging (also for ATTACH).
    static QString immutableUri(const QString& path);

    // Whether the file behind a schema ("main", an attached name) has been removed or renamed
    // since it was opened, so that its name now stands for another file (or none).
    static bool fileHasMoved(const SqliteDb& db, const QString& schema);

    // What a file on disk is at a moment: a file rewritten or replaced since a connection was
    // made to it reads differently. A missing file has inode -1.
    struct FileStamp {
        qint64 device = -1, inode = -1, size = -1, modified = -1, changed = -1;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const QString& path);

private:
    sqlite3* m_db = nullptr;
    QString m_label;
};
