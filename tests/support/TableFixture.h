#pragma once

#include "platform/table/TableSchema.h"

#include <QList>
#include <QString>
#include <QVariant>

// One table file of a test data root. rows() (re)writes the file with every row given so far;
// rows are given in schema field order (QVariantList, shorter lists leave the rest empty) or
// by field name (QVariantMap).
class TableFixture {
public:
    TableFixture(const QString& path, const TableSchema& schema);

    TableFixture& rows(const QList<QVariantList>& rows);
    TableFixture& rows(const QList<QVariantMap>& rows);
    TableFixture& row(const QVariantList& row) { return rows(QList<QVariantList> { row }); }
    TableFixture& row(const QVariantMap& row) { return rows(QList<QVariantMap> { row }); }

    const QString& path() const { return m_path; }
    const TableSchema& schema() const { return m_schema; }

private:
    void write();

    QString m_path;
    TableSchema m_schema;
    QList<QVariantMap> m_rows;
};
