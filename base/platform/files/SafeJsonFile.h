#pragma once

#include <QJsonObject>
#include <QString>

// One JSON file that belongs to the reader (notes, bookmarks, records, download state).
// Such a file is never lost: a save goes to a temporary file that replaces the old one only
// when it is complete and synced, the version before it is kept as NAME.bak, and a file that
// does not parse is moved aside as NAME.corrupt-<date> and never written over.
class SafeJsonFile {
public:
    enum class Status {
        Missing, // no file yet: start empty
        Loaded,
        Corrupt, // moved aside (see movedTo()); start empty
        Newer, // written by a later version of the program: read, but never saved over
        Unreadable // exists but cannot be read (permissions, a folder): left alone, not saved over
    };

    // `version` is the format this program writes; it is stored under the key "version".
    SafeJsonFile(QString path, int version);

    const QString& path() const { return m_path; }
    QString backupPath() const { return m_path + QStringLiteral(".bak"); }

    // Reads the file. A missing file is an empty object; a corrupt one is renamed and reported.
    QJsonObject load();
    Status status() const { return m_status; }
    // Where a corrupt file went, empty otherwise.
    const QString& movedTo() const { return m_movedTo; }
    // A sentence for the reader when the status is Corrupt, Newer or Unreadable; empty otherwise.
    const QString& message() const { return m_message; }

    // Writes `data` (with "version" set) atomically, keeping the previous file as NAME.bak.
    // Refuses to write over a file it could not read or that a later version wrote.
    bool save(QJsonObject data, QString* error = nullptr);

private:
    QString m_path;
    int m_version;
    Status m_status = Status::Missing;
    QString m_movedTo;
    QString m_message;
};
