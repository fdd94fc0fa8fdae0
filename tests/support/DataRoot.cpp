/*
 * Lays out a temporary content root on disk and hands out one fixture per table file in it. The
 * table() overloads all end in the one taking a schema, which gets its directory from folder() and
 * keeps the fixture in m_tables under its full path.
 */
#include "support/DataRoot.h"

#include "store/ContentSchemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

DataRoot::DataRoot()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary data root");
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
}

DataRoot::~DataRoot() = default;

QString DataRoot::path() const { return m_dir.path(); }

QString DataRoot::dataDir() const { return m_dir.path() + QStringLiteral("/data"); }

QString DataRoot::folder(const QString& relative) const
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    // Backslashes are already slashes here, so ".\data" and "data" both clean to <root>/data and
    // share one key in m_tables.
    const QString full = QDir::cleanPath(m_dir.path() + u'/' + rel);
    QDir().mkpath(full);
    return full;
}

TableFixture& DataRoot::table(const QString& fileName)
{
    return table(QStringLiteral("data"), contentSchema(fileName));
}

TableFixture& DataRoot::table(const QString& folderName, const QString& fileName)
{
    return table(folderName, contentSchema(fileName));
}

TableFixture& DataRoot::table(const QString& folderName, const TableSchema& schema)
{
    const QString path = folder(folderName) + u'/' + schema.fileName();
    // A new path gives a null slot to fill. For a known path the existing fixture comes back and
    // the schema passed in is ignored.
    auto& slot = m_tables[path];
    if (!slot)
        slot = std::make_unique<TableFixture>(path, schema);
    return *slot;
}

QString DataRoot::writeFile(const QString& relativePath, const QByteArray& bytes) const
{
    const QString full = QDir::cleanPath(m_dir.path() + u'/' + relativePath);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write a fixture file");
    file.write(bytes);
    return full;
}
