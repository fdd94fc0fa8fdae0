/*
 * Keeps one path in a function-local static; setting an empty path undoes the recording.
 */
#include "store/StartDirectory.h"

#include <QDir>

namespace {
QString& recorded()
{
    static QString path;
    return path;
}
}

QString startDirectory() { return recorded().isEmpty() ? QDir::currentPath() : recorded(); }

void setStartDirectory(const QString& path) { recorded() = path; }
