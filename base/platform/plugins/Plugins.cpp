/*
 * Finds plugin libraries on disk, loads them and hands out the tables they export. A request goes
 * from table() through pathOf(), which picks the file, to the cache, and on a miss to open(),
 * which loads the library and asks its entry point for the table. The outcome, good or bad, is
 * stored under the path. One mutex guards both the cache and the folder override.
 */
#include "platform/plugins/Plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

// Where the plugins lie relative to the program's folder, installed (bin/ and, for
// tovanel-cli-full, libexec/tovanel/) and in the build tree (bin/, the same as installed).
#ifndef TOVANEL_PLUGINS_FROM_BIN
#define TOVANEL_PLUGINS_FROM_BIN "../lib/tovanel/plugins"
#endif
#ifndef TOVANEL_PLUGINS_FROM_HELPERS
#define TOVANEL_PLUGINS_FROM_HELPERS "../../lib/tovanel/plugins"
#endif

namespace {

struct Loaded {
    const void* table = nullptr;
    QString why;
};

QMutex mutex;
QString folderOverride;

QHash<QString, Loaded>& loadedPlugins()
{
    static QHash<QString, Loaded> loaded;
    return loaded;
}

QString fileName(const char* name) { return QStringLiteral("libtovanel-%1.so").arg(QLatin1String(name)); }

QString pathOf(const char* name)
{
    if (!folderOverride.isEmpty())
        return QDir(folderOverride).filePath(fileName(name));
    const QDir here(QCoreApplication::applicationDirPath());
    const QString fromBin = QDir::cleanPath(here.filePath(QStringLiteral(TOVANEL_PLUGINS_FROM_BIN)));
    const QString fromHelpers = QDir::cleanPath(here.filePath(QStringLiteral(TOVANEL_PLUGINS_FROM_HELPERS)));
    for (const QString& folder : { fromBin, fromHelpers }) {
        const QString path = QDir(folder).filePath(fileName(name));
        if (QFileInfo::exists(path))
            return path;
    }
    // Neither place has the file, so the path beside bin is returned to give open() something to
    // name in its message.
    return QDir(fromBin).filePath(fileName(name));
}

Loaded open(const char* name, int version)
{
    const QString path = pathOf(name);
    if (!QFileInfo::exists(path))
        return { nullptr, QStringLiteral("the %1 plugin %2 is missing").arg(QLatin1String(name), path) };
    // Never unloaded: the plugin's objects and their code live as long as the program.
    QLibrary library(path);
    if (!library.load())
        return { nullptr,
            QStringLiteral("the %1 plugin %2 does not load: %3")
                .arg(QLatin1String(name), path, library.errorString()) };
    const auto entry = reinterpret_cast<TovanelPluginEntry>(library.resolve("tovanel_plugin_table"));
    if (!entry)
        return { nullptr,
            QStringLiteral("%1 is not a plugin of this program: %2").arg(path, library.errorString()) };
    const void* table = entry(name, version);
    if (!table)
        return { nullptr,
            QStringLiteral("%2 is not the %1 plugin of this version of the program")
                .arg(QLatin1String(name), path) };
    return { table, {} };
}

} // namespace

namespace Plugins {

const void* table(const char* name, int version, QString* why)
{
    // Held while open() runs, so two threads cannot load one plugin twice. The mutex is not
    // recursive: a plugin's entry point must not call back into this namespace.
    QMutexLocker lock(&mutex);
    // Keyed by path, not name, so a plugin is looked up afresh after setFolderOverride().
    const QString key = pathOf(name);
    auto found = loadedPlugins().find(key);
    // A failure is cached too: a file that turns up later at the same path is not tried again.
    if (found == loadedPlugins().end())
        found = loadedPlugins().insert(key, open(name, version));
    if (why)
        *why = found->why;
    return found->table;
}

QString libraryPath(const char* name)
{
    QMutexLocker lock(&mutex);
    return pathOf(name);
}

void setFolderOverride(const QString& folder)
{
    QMutexLocker lock(&mutex);
    folderOverride = folder;
}

} // namespace Plugins
