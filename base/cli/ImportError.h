#pragma once

#include <QString>
#include <stdexcept>

// An import that cannot go on: names the source file, the line (0 when the fault is not tied to
// one) and the field, so that whoever prepared the source can find and mend it.
class ImportError : public std::runtime_error {
public:
    ImportError(const QString& file, int line, const QString& field, const QString& reason);

    QString file() const { return m_file; }
    int line() const { return m_line; }
    QString field() const { return m_field; }
    QString reason() const { return m_reason; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_file;
    int m_line;
    QString m_field;
    QString m_reason;
};
