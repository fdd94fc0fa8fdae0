#pragma once

#include "memorise/ReviewSchedule.h"

#include <QJsonObject>
#include <QString>
#include <map>
#include <utility>

// The reader's memorisation records: every result on every aya with its date, kept in the
// reader's data folder as memorisation.json and saved after each result, so that a program
// killed mid-way loses at most the result being written.
//
// The file (format version 1):
//   { "version": 1,
//     "ayas": { "2:255": [ { "date": "2026-12-31", "time": "10:31:02", "result": "knew" },
//                          { "date": "2026-12-31", "time": "10:35:40", "result": "test",
//                            "right": 40, "words": 50 } ] } }
// "result" is "knew", "missed" or "test". An export is the same file; an import merges it by
// aya and date: a result already held (same aya, date, time and result) is not added twice.
class MemoriseRecords {
public:
    using AyaKey = std::pair<int, int>; // sura, aya
    static constexpr int formatVersion = 1;
    static QString fileName() { return QStringLiteral("memorisation.json"); }

    // The records of the file at `path`; by default the reader's file. Nothing is read yet.
    explicit MemoriseRecords(QString path = {});

    // Reads the file. A corrupt file is moved aside and the records start empty; message()
    // then says so, for the reader.
    void load();
    const QString& message() const { return m_message; }
    const QString& path() const { return m_path; }

    // Adds a result and saves. False (with message()) when the file could not be written.
    bool add(int sura, int aya, const MemoriseEvent& event);
    bool save();

    const std::map<AyaKey, QList<MemoriseEvent>>& ayas() const { return m_ayas; }
    QList<MemoriseEvent> events(int sura, int aya) const;
    ReviewSchedule::AyaReview review(int sura, int aya) const;

    QJsonObject toJson() const;
    // The records of a parsed file; entries it cannot read are passed over.
    static std::map<AyaKey, QList<MemoriseEvent>> fromJson(const QJsonObject& object);
    // Adds what `other` holds and these do not; returns how many results were added.
    int merge(const std::map<AyaKey, QList<MemoriseEvent>>& other);

    // Writes the records to another file (the same format) / merges such a file in and saves.
    bool exportTo(const QString& path, QString* error = nullptr) const;
    // Returns the results added, or -1 with error set when the file cannot be read.
    int importFrom(const QString& path, QString* error = nullptr);

private:
    QString m_path;
    QString m_message;
    bool m_writable = true;
    std::map<AyaKey, QList<MemoriseEvent>> m_ayas;
};
