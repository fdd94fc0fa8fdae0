#pragma once

#include "platform/files/SafeJsonFile.h"
#include "reader/AyaPlace.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// A bookmark on an aya: a name (the sura and aya unless the reader gives another), one of five
// colours and an optional folder.
struct Bookmark {
    AyaPlace place;
    QString name;
    int colour = 0; // 0 .. BookmarkStore::colourCount - 1
    QString folder;
    QDateTime changed; // UTC
};

// The reader's bookmarks, one per aya, kept in bookmarks.json:
//   { "version": 1, "bookmarks": [ { "sura": 2, "aya": 255, "name": "…", "colour": 0,
//                                    "folder": "…", "changed": "…Z" }, … ] }
// in Quran order; the same object is the JSON export, and an import merges by aya.
class BookmarkStore {
public:
    static constexpr int formatVersion = 1;
    static constexpr int colourCount = 5;

    explicit BookmarkStore(QString path);

    QString load(); // the reader's sentence for a bad file, empty otherwise
    bool save(QString* error = nullptr);
    const SafeJsonFile& file() const { return m_file; }

    bool has(AyaPlace place) const { return m_marks.contains(place.key()); }
    Bookmark at(AyaPlace place) const { return m_marks.value(place.key()); }
    // Adds a bookmark with the default name and the first colour; false if there was one.
    bool add(AyaPlace place);
    bool remove(AyaPlace place);
    // Toggles the bookmark of an aya; returns whether the aya has one now.
    bool toggle(AyaPlace place);
    // A blank name goes back to the default one.
    bool rename(AyaPlace place, const QString& name);
    bool setColour(AyaPlace place, int colour);
    bool setFolder(AyaPlace place, const QString& folder);
    int count() const { return int(m_marks.size()); }
    QList<Bookmark> bookmarks() const; // in Quran order
    QStringList folders() const; // the folders in use, sorted
    // The bookmarks whose name or folder holds the text (blind to the diacritics), and that lie
    // in `folder` when one is given.
    QList<Bookmark> matching(const QString& text, const QString& folder = {}) const;

    static QString defaultName(AyaPlace place);
    static QColor colour(int index);
    static QString colourName(int index);

    QJsonObject toJson() const;
    static QList<Bookmark> fromJson(const QJsonObject& data, QString* error = nullptr);

    struct MergeCounts {
        int added = 0;
        int merged = 0;
        int unchanged = 0;
    };
    // By aya: a new aya is added; where both have one and they differ, the newer one wins.
    MergeCounts merge(const QList<Bookmark>& incoming);

private:
    bool touch(AyaPlace place, const std::function<bool(Bookmark&)>& change);

    SafeJsonFile m_file;
    QMap<int, Bookmark> m_marks;
};
