#pragma once

#include "platform/table/TableSchema.h"
#include "support/TableFixture.h"

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

// A small content root built in code: a temporary folder with "data/" and whatever tables a
// test fills, e.g.
//     DataRoot root;
//     root.table("AlAyat.DAT").rows({{1, 1, 1, "الفاتحة", "..."}});
// Declared content tables go to their folder under the root ("data" unless given); other
// tables need their schema.
class DataRoot {
public:
    DataRoot();
    ~DataRoot();

    QString path() const; // the root folder
    QString dataDir() const; // <root>/data
    QString folder(const QString& relative) const; // created on demand

    // A declared content table in data/ (or in `folder`, relative to the root).
    TableFixture& table(const QString& fileName);
    TableFixture& table(const QString& folder, const QString& fileName);
    TableFixture& table(const QString& folder, const TableSchema& schema);

    // Writes raw bytes into a file under the root (for foreign or damaged files).
    QString writeFile(const QString& relativePath, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<TableFixture>> m_tables;
};
