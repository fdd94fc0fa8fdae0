/*
 * Resolves the reader's folders on each call, preferring an override held in one function-local
 * static, so a changed override takes effect at the next call.
 */
#include "reader/UserData.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString& overrideDir()
{
    static QString dir;
    return dir;
}

} // namespace

namespace UserData {

QString dir()
{
    QString path = overrideDir();
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

QString filePath(const QString& name) { return dir() + QLatin1Char('/') + name; }

QString subDir(const QString& name)
{
    const QString path = filePath(name);
    QDir().mkpath(path);
    return path;
}

// The override is not consulted here; it redirects dir() and the paths built on it.
QString configDir() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

void setDirOverride(const QString& path) { overrideDir() = path; }

} // namespace UserData
