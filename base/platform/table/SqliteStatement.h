#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;
class SqliteDb;

// A prepared statement kept for reuse: bind, step, read columns, reset.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(const SqliteDb& db, const QString& sql, const QString& table = {});
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    void bind(int index, const QVariant& value); // 1-based
    void bindNamed(const QString& name, const QVariant& value); // ":name", "@name" or "$name"
    int parameterCount() const;
    bool step(); // true while a row is available
    void reset(); // also clears the bindings
    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    qint64 columnInt64(int i) const;
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    const SqliteDb* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_table;
};
