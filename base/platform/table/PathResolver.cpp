#include "platform/table/PathResolver.h"

#include "platform/table/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entry of `dir` named `name`, compared without regard to case; an exact match wins.
QString findEntry(const QString& dir, const QString& name)
{
    const QString prefix = dir.endsWith(u'/') ? dir : dir + u'/';
    const QString exact = prefix + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return prefix + entry;
    }
    return {};
}

// The folder a name stands for, as a full path: ".\\data" alone does not say where it was looked
// for.
QString triedFolder(const QString& folder)
{
    QString normal = folder.isEmpty() ? QStringLiteral(".") : folder;
    normal.replace(u'\\', u'/');
    return QDir::cleanPath(QDir::current().absoluteFilePath(normal));
}

// The name as written, made absolute; empty when it climbs ("..": a folder's parent is then
// the written one, not the one the system would take through a link).
QString asWritten(const QString& normal)
{
    if (normal.split(u'/').contains(QStringLiteral("..")))
        return {};
    return normal.startsWith(u'/') ? normal : QDir::currentPath() + u'/' + normal;
}

} // namespace

QString PathResolver::find(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString normal = path;
    normal.replace(u'\\', u'/');
    // Spelled as on disk, every folder on the way is there too, each its exact match: one look
    // instead of one a folder.
    const QString written = asWritten(normal);
    if (!written.isEmpty() && QFileInfo::exists(written))
        return QDir::cleanPath(written);
    QString current = normal.startsWith(u'/') ? QStringLiteral("/") : QDir::currentPath();
    const QStringList parts = normal.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u'.')
            continue;
        if (part == QStringLiteral("..")) {
            current = QFileInfo(current).path();
            continue;
        }
        current = findEntry(current, part);
        if (current.isEmpty())
            return {};
    }
    return QDir::cleanPath(current);
}

QString PathResolver::find(const QString& folder, const QString& fileName)
{
    const QString dir = find(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return {};
    QString name = fileName;
    name.replace(u'\\', u'/');
    return find(dir + u'/' + name);
}

QString PathResolver::resolveFolder(const QString& folder)
{
    const QString dir = find(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        throw StoreError(triedFolder(folder), {}, {}, QStringLiteral("folder not found"));
    return dir;
}

QString PathResolver::resolveFile(const QString& folder, const QString& fileName)
{
    QString name = fileName;
    name.replace(u'\\', u'/');
    // The usual case, a file spelled as on disk, in one look.
    QString whole = (folder.isEmpty() ? QStringLiteral(".") : folder) + u'/' + name;
    whole.replace(u'\\', u'/');
    const QString written = asWritten(whole);
    if (!written.isEmpty() && QFileInfo(written).isFile())
        return QDir::cleanPath(written);
    const QString dir = resolveFolder(folder);
    const QString path = find(dir + u'/' + name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw StoreError(fileName, {}, {}, QStringLiteral("file not found in folder \"%1\"").arg(folder));
    return path;
}
