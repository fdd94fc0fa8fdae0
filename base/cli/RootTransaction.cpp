/*
 * Locks a data root, copies it to a work folder beside it and swaps the copy in on commit. The
 * constructor takes the lock, clears what ended imports left behind and makes the copy; callers
 * then write through path(), and commit() renames the old root aside and the work folder into its
 * place. Until that has succeeded, the destructor deletes the work folder. The process number in
 * the folder names ties them to one import.
 */
#include "cli/RootTransaction.h"

#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "platform/table/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path native(const QString& path) { return fs::path(path.toStdString()); }

QString reasonOf(const std::error_code& ec) { return QString::fromLocal8Bit(ec.message().c_str()); }

} // namespace

RootTransaction::RootTransaction(const QString& root)
    : m_root(QDir::cleanPath(QFileInfo(root).absoluteFilePath()))
    , m_lock(std::make_unique<QLockFile>(m_root + QStringLiteral(".import-lock")))
{
    // The lock file lies beside the root, so the parent folder must exist before tryLock(), even
    // for a root that is yet to be created.
    QDir().mkpath(QFileInfo(m_root).absolutePath());
    // An import may run for minutes; only a lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        qint64 pid = 0;
        QString host, app;
        // Only a lock held by someone else has an owner to name; other failures, such as a folder
        // that cannot be written to, get the general message below.
        if (m_lock->error() == QLockFile::LockFailedError && m_lock->getLockInfo(&pid, &host, &app))
            throw ImportError(root, 0, {},
                QStringLiteral("another import (process %1 on %2) is changing this root; try again "
                               "when it has ended")
                    .arg(pid)
                    .arg(host));
        throw ImportError(root, 0, {},
            QStringLiteral("cannot lock the root for the import (%1.import-lock)").arg(root));
    }
    // Comes before the copy, because it may put back the very root that the copy is made from.
    removeLeftovers();

    m_work = m_root + QStringLiteral(".import-%1").arg(QCoreApplication::applicationPid());
    std::error_code ec;
    fs::remove_all(native(m_work), ec);
    try {
        // Links stay links: a folder that points elsewhere keeps pointing there, whole.
        if (QFileInfo(m_root).isDir())
            fs::copy(native(m_root), native(m_work),
                fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        else
            fs::create_directories(native(m_work));
    } catch (const fs::filesystem_error& e) {
        fs::remove_all(native(m_work), ec);
        ImportProgress::stopIfInterrupted(); // a copy cut short by an interrupt is told as one
        const QString where = QString::fromStdString(e.path1().string());
        throw ImportError(root, 0, {},
            QStringLiteral("cannot copy the root to work on it (%1): %2")
                .arg(shown(where), reasonOf(e.code())));
    }
    // The destructor does not run for a constructor that throws: an interrupt during the copy
    // is answered here.
    try {
        ImportProgress::stopIfInterrupted();
    } catch (const ImportInterrupted&) {
        fs::remove_all(native(m_work), ec);
        throw;
    }
}

RootTransaction::~RootTransaction()
{
    if (!m_committed && !m_work.isEmpty()) {
        std::error_code ec;
        fs::remove_all(native(m_work), ec);
    }
}

// A killed import leaves its work folder beside the root, and one killed in the middle of its
// final move leaves the old root moved aside: put that back, remove the rest. Holding the lock,
// no other import is using them.
void RootTransaction::removeLeftovers()
{
    const QFileInfo rootInfo(m_root);
    const QDir parent = rootInfo.absoluteDir();
    // For a root named "quran" this matches "quran.import-123" and "quran.old-123" but not
    // "quran.import-lock", since digits must follow the dash. escape() keeps a dot in the root's
    // name literal.
    const QRegularExpression mine(
        QStringLiteral("^%1\\.(import|old)-\\d+$").arg(QRegularExpression::escape(rootInfo.fileName())));
    std::error_code ec;
    for (const QString& name :
        parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const auto m = mine.match(name);
        if (!m.hasMatch())
            continue;
        const QString path = parent.filePath(name);
        // Existence is asked anew for each folder: once one old root is back in place, any further
        // one is removed.
        if (m.captured(1) == QLatin1String("old") && !QFileInfo::exists(m_root))
            fs::rename(native(path), native(m_root), ec);
        else
            fs::remove_all(native(path), ec);
    }
}

QString RootTransaction::path(const QString& relative) const
{
    const QString full = m_work + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(full).absolutePath());
    return full;
}

QString RootTransaction::shown(const QString& text) const
{
    if (m_work.isEmpty())
        return text;
    QString out = text;
    return out.replace(m_work, m_root);
}

void RootTransaction::rethrowNamingTheRoot() const
{
    try {
        // Throws the exception being handled again so that the handlers can sort it by type.
        // Outside a catch block there is none, and a bare throw would end the program. Other types
        // pass through unchanged.
        throw;
    } catch (const ImportError& e) {
        throw ImportError(shown(e.file()), e.line(), e.field(), shown(e.reason()));
    } catch (const StoreError& e) {
        throw StoreError(shown(e.file()), e.table(), e.field(), shown(e.reason()));
    }
}

void RootTransaction::commit()
{
    ImportProgress::stopIfInterrupted();
    // The line above is the last point where an interrupt ends the import. Between the two renames
    // below no root stands at its path, so hold must outlive both.
    const ImportProgress::HoldInterrupts hold;
    const QString old = m_root + QStringLiteral(".old-%1").arg(QCoreApplication::applicationPid());
    std::error_code ec;
    fs::remove_all(native(old), ec);
    // exists() follows links, so a link whose target is gone needs the second test to be moved
    // aside as well.
    const bool hadRoot = QFileInfo::exists(m_root) || QFileInfo(m_root).isSymLink();
    if (hadRoot) {
        fs::rename(native(m_root), native(old), ec);
        if (ec)
            throw ImportError(m_root, 0, {},
                QStringLiteral("cannot move the old root aside: %1").arg(reasonOf(ec)));
    }
    fs::rename(native(m_work), native(m_root), ec);
    if (ec) {
        // Taken now, because moving the old root back writes to ec again.
        const QString reason = reasonOf(ec);
        if (hadRoot)
            fs::rename(native(old), native(m_root), ec);
        throw ImportError(m_root, 0, {},
            QStringLiteral("cannot move the new root into place: %1").arg(reason));
    }
    // Set as soon as the new root is in place. A failure to delete the old one is not reported;
    // what remains is cleared by the next import.
    m_committed = true;
    if (hadRoot)
        fs::remove_all(native(old), ec);
}
