#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the table store. It names the file, the table and (when one is
// concerned) the field, so that the general error report can tell the reader what failed.
class StoreError : public std::runtime_error {
public:
    StoreError(const QString& file, const QString& table, const QString& field, const QString& reason);

    const QString& file() const { return m_file; }
    const QString& table() const { return m_table; }
    const QString& field() const { return m_field; }
    const QString& reason() const { return m_reason; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_file;
    QString m_table;
    QString m_field;
    QString m_reason;
};
