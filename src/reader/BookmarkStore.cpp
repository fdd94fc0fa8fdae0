/*
 * Keeps the reader's bookmarks in memory, one to a place under the place's key, and carries them
 * to and from JSON. load replaces the whole set, while changes reach the file only through save.
 * Edits of a name, colour or folder go through touch, which stamps the time of a real change;
 * merge later compares those times to decide which of two differing bookmarks stays.
 */
#include "reader/BookmarkStore.h"

#include <QJsonArray>

#include <functional>
#include <utility>

BookmarkStore::BookmarkStore(QString path)
    : m_file(std::move(path), formatVersion)
{ }

// Bookmarks not yet saved are dropped first. Data without a bookmark list leaves the store empty,
// and of two entries for one place the later wins.
QString BookmarkStore::load()
{
    m_marks.clear();
    for (const Bookmark& mark : fromJson(m_file.load()))
        m_marks.insert(mark.place.key(), mark);
    return m_file.message();
}

bool BookmarkStore::save(QString* error) { return m_file.save(toJson(), error); }

QString BookmarkStore::defaultName(AyaPlace place) { return place.reference(); }

QColor BookmarkStore::colour(int index)
{
    // Five inks that stay apart from one another on the cream paper and on the dark one.
    static const QColor colours[colourCount] = { QColor(200, 40, 40), QColor(230, 150, 20),
        QColor(40, 150, 60), QColor(40, 100, 210), QColor(150, 60, 190) };
    return colours[qBound(0, index, colourCount - 1)];
}

QString BookmarkStore::colourName(int index)
{
    // In the same order as the inks in colour(), so index 3 is blue in both.
    static const char16_t* names[colourCount] = { u"أحمر", u"برتقالي", u"أخضر", u"أزرق", u"بنفسجي" };
    return QString::fromUtf16(names[qBound(0, index, colourCount - 1)]);
}

bool BookmarkStore::add(AyaPlace place)
{
    // An existing bookmark is refused rather than replaced, so its name, colour and folder survive
    // a second add.
    if (!place.isValid() || has(place))
        return false;
    m_marks.insert(place.key(),
        Bookmark { place, defaultName(place), 0, {}, QDateTime::currentDateTimeUtc() });
    return true;
}

bool BookmarkStore::remove(AyaPlace place) { return m_marks.remove(place.key()) > 0; }

// Returns whether the place is marked afterwards: false after a removal, and also for an invalid
// place, which add refuses.
bool BookmarkStore::toggle(AyaPlace place)
{
    if (has(place)) {
        remove(place);
        return false;
    }
    return add(place);
}

// The callback edits the bookmark and tells whether anything differs. Without a difference the
// time stays as it was; otherwise setting the same colour again would make this copy look newer in
// a merge.
bool BookmarkStore::touch(AyaPlace place, const std::function<bool(Bookmark&)>& change)
{
    const auto it = m_marks.find(place.key());
    if (it == m_marks.end() || !change(*it))
        return false;
    it->changed = QDateTime::currentDateTimeUtc();
    return true;
}

bool BookmarkStore::rename(AyaPlace place, const QString& name)
{
    const QString wanted = name.trimmed().isEmpty() ? defaultName(place) : name.trimmed();
    // exchange stores the new name and returns the old one, so the comparison is true only when
    // the name really changed.
    return touch(place, [&](Bookmark& b) { return std::exchange(b.name, wanted) != wanted; });
}

bool BookmarkStore::setColour(AyaPlace place, int colour)
{
    const int wanted = qBound(0, colour, colourCount - 1);
    return touch(place, [&](Bookmark& b) { return std::exchange(b.colour, wanted) != wanted; });
}

bool BookmarkStore::setFolder(AyaPlace place, const QString& folder)
{
    // A blank folder name becomes empty, which takes the bookmark out of its folder.
    const QString wanted = folder.trimmed();
    return touch(place, [&](Bookmark& b) { return std::exchange(b.folder, wanted) != wanted; });
}

QList<Bookmark> BookmarkStore::bookmarks() const { return m_marks.values(); }

QStringList BookmarkStore::folders() const
{
    QStringList list;
    for (const Bookmark& b : m_marks) {
        if (!b.folder.isEmpty() && !list.contains(b.folder))
            list << b.folder;
    }
    list.sort();
    return list;
}

// The folder must match exactly, and an empty one admits all. The text is folded like the fields
// it is sought in; when nothing is left of it, as with vowel marks alone, it filters nothing out.
QList<Bookmark> BookmarkStore::matching(const QString& text, const QString& folder) const
{
    const QString wanted = foldedForSearch(text.trimmed());
    QList<Bookmark> found;
    for (const Bookmark& b : m_marks) {
        if (!folder.isEmpty() && b.folder != folder)
            continue;
        if (wanted.isEmpty() || foldedForSearch(b.name).contains(wanted)
            || foldedForSearch(b.folder).contains(wanted)
            || foldedForSearch(b.place.heading()).contains(wanted))
            found << b;
    }
    return found;
}

QJsonObject BookmarkStore::toJson() const
{
    QJsonArray list;
    for (const Bookmark& b : m_marks) {
        // The time is written in UTC with milliseconds, the form fromJson parses, so merge can
        // compare bookmarks from different time zones.
        list.append(QJsonObject { { QStringLiteral("sura"), b.place.sura },
            { QStringLiteral("aya"), b.place.aya }, { QStringLiteral("name"), b.name },
            { QStringLiteral("colour"), b.colour }, { QStringLiteral("folder"), b.folder },
            { QStringLiteral("changed"), b.changed.toUTC().toString(Qt::ISODateWithMs) } });
    }
    return QJsonObject { { QStringLiteral("version"), formatVersion },
        { QStringLiteral("bookmarks"), list } };
}

// Only a missing list sets the error. A single bad entry is skipped quietly: a sura that is absent
// or not a number reads as 0, which is not a valid place.
QList<Bookmark> BookmarkStore::fromJson(const QJsonObject& data, QString* error)
{
    QList<Bookmark> marks;
    if (!data.value(QStringLiteral("bookmarks")).isArray()) {
        if (error)
            *error = QStringLiteral("الملف لا يحوي علامات");
        return marks;
    }
    for (const QJsonValue& value : data.value(QStringLiteral("bookmarks")).toArray()) {
        const QJsonObject o = value.toObject();
        Bookmark b;
        b.place = { o.value(QStringLiteral("sura")).toInt(), o.value(QStringLiteral("aya")).toInt() };
        if (!b.place.isValid())
            continue;
        b.name = o.value(QStringLiteral("name")).toString().trimmed();
        if (b.name.isEmpty())
            b.name = defaultName(b.place);
        b.colour = qBound(0, o.value(QStringLiteral("colour")).toInt(), colourCount - 1);
        b.folder = o.value(QStringLiteral("folder")).toString().trimmed();
        b.changed = QDateTime::fromString(o.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs);
        if (!b.changed.isValid())
            b.changed = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
        marks << b;
    }
    return marks;
}

// Bookmarks absent from incoming are kept, and nothing is written to the file here.
BookmarkStore::MergeCounts BookmarkStore::merge(const QList<Bookmark>& incoming)
{
    MergeCounts counts;
    for (const Bookmark& other : incoming) {
        const auto it = m_marks.find(other.place.key());
        if (it == m_marks.end()) {
            m_marks.insert(other.place.key(), other);
            ++counts.added;
        } else if (it->name == other.name && it->colour == other.colour && it->folder == other.folder) {
            // Equal content counts as unchanged even when the incoming time is newer, and the
            // stored time stays.
            ++counts.unchanged;
        } else if (other.changed > it->changed) {
            *it = other;
            ++counts.merged;
        } else {
            // The stored bookmark wins when it is newer or the times are equal: changed at 10:00,
            // it keeps its name against one from 09:00.
            ++counts.unchanged;
        }
    }
    return counts;
}
