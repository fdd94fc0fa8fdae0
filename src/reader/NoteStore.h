#pragma once

#include "platform/files/SafeJsonFile.h"
#include "reader/AyaPlace.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// One note of the reader's on an aya: plain text of any length, line breaks kept.
struct Note {
    AyaPlace place;
    QString text;
    QDateTime changed; // UTC
};

// The reader's notes, one per aya, kept in notes.json:
//   { "version": 1, "notes": [ { "sura": 2, "aya": 255, "text": "…",
//                                "changed": "2026-12-31T10:00:00.000Z" }, … ] }
// in Quran order. The same object is the JSON export; importing one merges it by aya.
class NoteStore {
public:
    static constexpr int formatVersion = 1;

    explicit NoteStore(QString path);

    // Reads the file. Returns the sentence for the reader when it was corrupt (and moved aside),
    // written by a later version, or unreadable; empty otherwise.
    QString load();
    bool save(QString* error = nullptr);
    const SafeJsonFile& file() const { return m_file; }

    bool has(AyaPlace place) const { return m_notes.contains(place.key()); }
    QString text(AyaPlace place) const;
    // Sets the note on an aya; a blank text removes it. Returns whether anything changed.
    bool setText(AyaPlace place, const QString& text,
        const QDateTime& when = QDateTime::currentDateTimeUtc());
    int count() const { return int(m_notes.size()); }
    QList<Note> notes() const; // in Quran order
    // The notes whose text holds the query, compared blind to the diacritics and alef forms.
    QList<Note> matching(const QString& query) const;

    QJsonObject toJson() const;
    // The notes of an export; a malformed entry is skipped. `error` says when the object is not
    // an export of notes at all.
    static QList<Note> fromJson(const QJsonObject& data, QString* error = nullptr);
    // All notes as one Markdown file in Quran order: a heading per aya, then the note.
    QString toMarkdown() const;

    struct MergeCounts {
        int added = 0;
        int merged = 0;
        int unchanged = 0;
    };
    // Merges notes by aya: a new aya is added; where both have a note and the texts differ, the
    // newer text comes first and the other is kept below a separator line, so that nothing is lost.
    MergeCounts merge(const QList<Note>& incoming);
    // The line between two texts of one note after a merge.
    static QString separator();

private:
    SafeJsonFile m_file;
    QMap<int, Note> m_notes; // by AyaPlace::key()
};
