#pragma once

#include <QList>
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

    // A file of the connection as SQLite maps it, for giving its pages back.
    struct Mapping {
        void* file = nullptr; // the sqlite3_file
        qint64 length = 0; // the part of it that is mapped
    };
    // The mapped files of the connection of 8 MiB or more (SQL runs to find them the first
    // time, and again after exec(), which may attach a file or change a limit).
    const QList<Mapping>& mappings() const;
    // Gives back the pages of the mapped files that this process has read: a mapped page once
    // read counts in the process's memory for as long as the mapping lives, so a read over
    // most of a file would leave the whole file counted. The pages stay in the kernel's page
    // cache and the mapping stays, so a page read again costs a minor fault, not a read. Runs
    // no SQL, so it may be called while a statement runs (from its progress handler).
    static void releasePages(const QList<Mapping>& mapped);
    void releaseMapping() const { releasePages(mappings()); }

    // While it lives, a long statement of the connection gives back the pages it has read
    // every so many steps of its program, so that a walk over a whole mapped file counts as
    // a few MiB of it at any moment; at its end the pages are given back once more.
    class ReleasingReads {
    public:
        explicit ReleasingReads(const SqliteDb& db);
        ~ReleasingReads();
        ReleasingReads(const ReleasingReads&) = delete;
        ReleasingReads& operator=(const ReleasingReads&) = delete;

    private:
        static int progress(void* self);
        const SqliteDb& m_db;
        QList<Mapping> m_mapped;
        bool m_released = false; // the statement ran long enough to give pages back
    };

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
    mutable QList<Mapping> m_mappings;
    mutable bool m_mappingsKnown = false;
};
