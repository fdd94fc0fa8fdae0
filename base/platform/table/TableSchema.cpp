/*
 * Holds a table's declaration and answers look-ups by name, ignoring case. The look-ups scan the
 * lists in order, so the first of several equal names wins.
 */
#include "platform/table/TableSchema.h"

TableSchema::TableSchema(const QString& fileName, const QList<FieldDef>& fields,
    const QList<IndexDef>& indexes)
    : m_fileName(fileName)
    , m_fields(fields)
    , m_indexes(indexes)
{ }

QString TableSchema::tableName() const { return tableNameOf(m_fileName); }

QString TableSchema::tableNameOf(const QString& fileName)
{
    QString name = fileName;
    // Either separator counts, whichever comes last: "data\sub/Parts.DAT" gives "Parts". Without
    // one, lastIndexOf yields -1 and the name stays whole.
    const int slash = int(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

int TableSchema::fieldIndex(QStringView name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (QStringView(m_fields[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const FieldDef* TableSchema::field(QStringView name) const
{
    const int i = fieldIndex(name);
    // The pointer leads into m_fields, so it is good only while this schema lives and is not
    // assigned to.
    return i < 0 ? nullptr : &m_fields[i];
}

const IndexDef* TableSchema::index(QStringView name) const
{
    for (const IndexDef& index : m_indexes) {
        if (QStringView(index.name).compare(name, Qt::CaseInsensitive) == 0)
            return &index;
    }
    return nullptr;
}
