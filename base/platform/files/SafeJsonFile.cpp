/*
 * Loads and saves one JSON object, with a status that ties the two together: load() sets it, and
 * save() refuses to write when it says that the file on disk must be kept. load() therefore comes
 * before the first save(). Failures are reported through the status, a message or a returned
 * false, not by exceptions thrown here.
 */
#include "platform/files/SafeJsonFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <utility>

SafeJsonFile::SafeJsonFile(QString path, int version)
    : m_path(std::move(path))
    , m_version(version)
{ }

namespace {

// NAME.corrupt-2026-12-31T10-40-00, with a counter if that name is taken, so that two bad
// files in one second never overwrite each other.
QString corruptName(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    QString name = path + QStringLiteral(".corrupt-") + stamp;
    // The counter starts at 2, for the second file with the same stamp: NAME.corrupt-STAMP, then
    // NAME.corrupt-STAMP-2, then -3.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

QJsonObject SafeJsonFile::load()
{
    // Cleared first, so that a repeated load does not report what an earlier one found.
    m_movedTo.clear();
    m_message.clear();
    const QFileInfo info(m_path);
    // exists() follows links and is false for a link whose target is gone. Such a link is not
    // taken for a missing file: it falls through to Unreadable below, and a save will not replace
    // it.
    if (!info.exists() && !info.isSymLink()) {
        m_status = Status::Missing;
        return {};
    }
    QFile file(m_path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_status = Status::Unreadable;
        m_message = QStringLiteral("تعذر فتح الملف %1: %2")
                        .arg(QDir::toNativeSeparators(m_path), file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // An empty file fails to parse and is corrupt too, as is valid JSON whose top level is an
    // array.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString aside = corruptName(m_path);
        const QString reason = error.error != QJsonParseError::NoError
            ? QStringLiteral("%1 (offset %2)").arg(error.errorString()).arg(error.offset)
            : QStringLiteral("not a JSON object");
        // QFile::rename() does not replace an existing target, so a name taken since corruptName()
        // looked leads to the other branch. Once the file is aside the path is free, and Corrupt
        // does not stop a later save.
        if (QFile::rename(m_path, aside)) {
            m_status = Status::Corrupt;
            m_movedTo = aside;
            m_message = QStringLiteral("الملف %1 تالف (%2)؛ نقل جانبا إلى %3 وبدأ البرنامج بسجل فارغ")
                            .arg(QDir::toNativeSeparators(m_path), reason, QDir::toNativeSeparators(aside));
        } else {
            // It could not be moved aside: keep it where it is and never write over it.
            m_status = Status::Unreadable;
            m_message = QStringLiteral("الملف %1 تالف (%2) ولم يمكن نقله جانبا")
                            .arg(QDir::toNativeSeparators(m_path), reason);
        }
        return {};
    }
    QJsonObject data = doc.object();
    // A version that is absent or not a number reads as 0 and so counts as old. With m_version 2,
    // a file of version 3 is Newer, and its data is still returned.
    if (data.value(QStringLiteral("version")).toInt() > m_version) {
        m_status = Status::Newer;
        m_message = QStringLiteral("الملف %1 كتبه إصدار أحدث من البرنامج؛ يقرأ ولا يكتب فوقه")
                        .arg(QDir::toNativeSeparators(m_path));
        return data;
    }
    m_status = Status::Loaded;
    return data;
}

bool SafeJsonFile::save(QJsonObject data, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The message left by load() already says why this file must not be written over.
    if (m_status == Status::Newer || m_status == Status::Unreadable)
        return fail(m_message);

    const QFileInfo info(m_path);
    // QSaveFile does not create folders; mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(info.absolutePath()))
        return fail(
            QStringLiteral("تعذر إنشاء المجلد %1").arg(QDir::toNativeSeparators(info.absolutePath())));

    data.insert(QStringLiteral("version"), m_version);
    const QByteArray bytes = QJsonDocument(data).toJson(QJsonDocument::Indented);

    // The previous version becomes the backup, itself replaced atomically, so that at every
    // moment either the old backup or the new one is whole.
    if (info.isFile()) {
        // The old content is copied, not renamed, so the file itself stays at its path until the
        // new one replaces it.
        QFile current(m_path);
        if (current.open(QIODevice::ReadOnly)) {
            const QByteArray previous = current.readAll();
            current.close();
            QSaveFile backup(backupPath());
            if (backup.open(QIODevice::WriteOnly)) {
                backup.write(previous);
                backup.commit(); // a failed backup does not stop the save itself
            }
        }
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(
            QStringLiteral("تعذر كتابة %1: %2").arg(QDir::toNativeSeparators(m_path), file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        // The reason is taken before cancelling, so that it is that of the failed write. The old
        // file is still untouched, since only commit() replaces it.
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("تعذر كتابة %1: %2").arg(QDir::toNativeSeparators(m_path), why));
    }
    if (!file.commit())
        return fail(
            QStringLiteral("تعذر كتابة %1: %2").arg(QDir::toNativeSeparators(m_path), file.errorString()));
    // After a first save, or one that follows a corrupt file, the file on disk is this program's
    // own.
    m_status = Status::Loaded;
    return true;
}
