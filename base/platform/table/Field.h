#pragma once

#include <QString>
#include <QVariant>

// The value of one field of a record. An empty field reads as null (also an empty numeric
// field, which never reads as 0 through isNull/asVariant).
class Field {
public:
    Field() = default;
    Field(const QString& name, const QVariant& value, bool numeric);

    const QString& name() const { return m_name; }
    bool isNumeric() const { return m_numeric; }
    bool isNull() const { return m_value.isNull(); }
    QVariant asVariant() const { return m_value; }
    QString asString() const; // null -> ""; whole floats without decimals ("5", not "5.0")
    int asInteger() const; // null or non-numeric text -> 0
    qint64 asInt64() const;
    double asFloat() const;

private:
    QString m_name;
    QVariant m_value;
    bool m_numeric = false;
};
