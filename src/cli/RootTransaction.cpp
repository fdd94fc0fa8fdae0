/*
 * Builds a changed data root in a sibling folder and swaps it in by renaming. The constructor
 * fills that folder, path() hands out file names inside it, and commit() exchanges the two
 * folders. The m_committed flag tells the destructor whether the work folder is still its own to
 * delete.
 */
#include "cli/RootTransaction.h"

#include "cli/ImportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else if (!QFile::copy(source, target)) {
            throw ImportError(source, 0, {}, QStringLiteral("cannot copy into the work folder %1").arg(to));
        }
    }
}
}

RootTransaction::RootTransaction(const QString& root)
    : m_root(QDir::cleanPath(QFileInfo(root).absoluteFilePath()))
{
    // cleanPath has dropped a trailing slash, so the suffix lands beside the root and not inside
    // it: "/srv/data/" with process 4711 gives "/srv/data.import-4711".
    m_work = m_root + QStringLiteral(".import-%1").arg(QCoreApplication::applicationPid());
    // Process numbers are reused, so a folder of this name may remain from an earlier run and
    // would mix its files into the copy.
    QDir(m_work).removeRecursively();
    if (QFileInfo(m_root).isDir())
        copyTree(m_root, m_work);
    else if (!QDir().mkpath(m_work))
        throw ImportError(m_work, 0, {}, QStringLiteral("cannot create the work folder"));
}

RootTransaction::~RootTransaction()
{
    if (!m_committed)
        QDir(m_work).removeRecursively();
}

QString RootTransaction::path(const QString& relative) const
{
    const QString full = m_work + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(full).absolutePath());
    return full;
}

void RootTransaction::commit()
{
    const QString old = m_root + QStringLiteral(".old-%1").arg(QCoreApplication::applicationPid());
    QDir(old).removeRecursively();
    const bool hadRoot = QFileInfo(m_root).exists();
    // The old root is renamed, not deleted, so that it can be put back if the second rename fails.
    if (hadRoot && !QDir().rename(m_root, old))
        throw ImportError(m_root, 0, {}, QStringLiteral("cannot move the old root aside"));
    if (!QDir().rename(m_work, m_root)) {
        if (hadRoot)
            QDir().rename(old, m_root);
        throw ImportError(m_root, 0, {}, QStringLiteral("cannot move the new root into place"));
    }
    m_committed = true;
    if (hadRoot)
        QDir(old).removeRecursively();
}
