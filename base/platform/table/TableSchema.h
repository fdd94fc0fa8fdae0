#pragma once

#include "platform/table/FieldDef.h"
#include "platform/table/IndexDef.h"

#include <QList>
#include <QString>
#include <QStringView>

// The declared layout of one table: its file name ("AlAyat.DAT"), its fields in stored order
// and its indexes. The table inside the file is named after the file's stem.
class TableSchema {
public:
    TableSchema() = default;
    TableSchema(const QString& fileName, const QList<FieldDef>& fields, const QList<IndexDef>& indexes = {});

    bool isNull() const { return m_fileName.isEmpty(); }
    const QString& fileName() const { return m_fileName; }
    QString tableName() const; // the file's stem: "Parts Number.DAT" -> "Parts Number"
    const QList<FieldDef>& fields() const { return m_fields; }
    const QList<IndexDef>& indexes() const { return m_indexes; }

    // Case-insensitive look-ups; -1 / nullptr when absent.
    int fieldIndex(QStringView name) const;
    const FieldDef* field(QStringView name) const;
    const IndexDef* index(QStringView name) const;

    // The stem of a file name, the way every table inside a .DAT file is named.
    static QString tableNameOf(const QString& fileName);

private:
    QString m_fileName;
    QList<FieldDef> m_fields;
    QList<IndexDef> m_indexes;
};
