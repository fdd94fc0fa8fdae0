/*
 * Keeps all rows in memory as name-to-value maps and rewrites the whole table file after each
 * addition. The constructor writes too, so a table without rows exists on disk.
 */
#include "support/TableFixture.h"

#include "platform/table/TableWriter.h"

#include <QFile>

TableFixture::TableFixture(const QString& path, const TableSchema& schema)
    : m_path(path)
    , m_schema(schema)
{
    write();
}

TableFixture& TableFixture::rows(const QList<QVariantList>& rows)
{
    for (const QVariantList& values : rows) {
        QVariantMap row;
        // Values pair with fields by position; those beyond the last field are dropped.
        for (int i = 0; i < values.size() && i < m_schema.fields().size(); ++i)
            row.insert(m_schema.fields()[i].name, values[i]);
        m_rows << row;
    }
    write();
    return *this;
}

TableFixture& TableFixture::rows(const QList<QVariantMap>& rows)
{
    m_rows << rows;
    write();
    return *this;
}

void TableFixture::write()
{
    QFile::remove(m_path);
    TableWriter writer(m_path, m_schema);
    for (const QVariantMap& row : m_rows)
        writer.append(row);
    writer.commit();
}
