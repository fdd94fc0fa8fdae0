/*
 * Holds the notes in memory under the key of their aya and converts them to and from JSON,
 * Markdown and merged imports. Loading and importing can share fromJson, which drops unusable
 * entries, and merge then joins its list to the stored notes. Blank text does not become a note:
 * setText, fromJson and merge all turn it away. Changes reach the disk only through save.
 */
#include "reader/NoteStore.h"

#include <QJsonArray>

#include <utility>

namespace {

QString stamp(const QDateTime& when) { return when.toUTC().toString(Qt::ISODateWithMs); }

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

NoteStore::NoteStore(QString path)
    : m_file(std::move(path), formatVersion)
{ }

// Replaces what was in memory. Data without a list of notes gives an empty store, and the message
// comes from m_file alone. If an aya occurs twice, the later entry wins.
QString NoteStore::load()
{
    m_notes.clear();
    const QJsonObject data = m_file.load();
    for (const Note& note : fromJson(data))
        m_notes.insert(note.place.key(), note);
    return m_file.message();
}

bool NoteStore::save(QString* error) { return m_file.save(toJson(), error); }

QString NoteStore::text(AyaPlace place) const
{
    const auto it = m_notes.constFind(place.key());
    return it == m_notes.cend() ? QString() : it->text;
}

// Returns whether the store changed, which the caller uses to decide on saving. Blank text removes
// an existing note.
bool NoteStore::setText(AyaPlace place, const QString& text, const QDateTime& when)
{
    if (!place.isValid())
        return false;
    const auto it = m_notes.find(place.key());
    if (isBlank(text)) {
        if (it == m_notes.end())
            return false;
        m_notes.erase(it);
        return true;
    }
    // An equal text keeps its old time, so a note that was not really edited does not count as
    // newer in a merge.
    if (it != m_notes.end() && it->text == text)
        return false;
    m_notes.insert(place.key(), Note { place, text, when.toUTC() });
    return true;
}

QList<Note> NoteStore::notes() const { return m_notes.values(); }

QList<Note> NoteStore::matching(const QString& query) const
{
    // Query and notes go through the same folding, so they are compared in the same form. A blank
    // query gives all the notes.
    const QString wanted = foldedForSearch(query.trimmed());
    if (wanted.isEmpty())
        return notes();
    QList<Note> found;
    for (const Note& note : m_notes) {
        if (foldedForSearch(note.text).contains(wanted))
            found << note;
    }
    return found;
}

QJsonObject NoteStore::toJson() const
{
    QJsonArray list;
    for (const Note& note : m_notes) {
        list.append(QJsonObject { { QStringLiteral("sura"), note.place.sura },
            { QStringLiteral("aya"), note.place.aya }, { QStringLiteral("text"), note.text },
            { QStringLiteral("changed"), stamp(note.changed) } });
    }
    return QJsonObject { { QStringLiteral("version"), formatVersion }, { QStringLiteral("notes"), list } };
}

// Sets `error` only when the list itself is absent; single entries with an invalid place or blank
// text are skipped silently. On success `error` is not touched.
QList<Note> NoteStore::fromJson(const QJsonObject& data, QString* error)
{
    QList<Note> notes;
    if (!data.value(QStringLiteral("notes")).isArray()) {
        if (error)
            *error = QStringLiteral("الملف لا يحوي ملاحظات");
        return notes;
    }
    for (const QJsonValue& value : data.value(QStringLiteral("notes")).toArray()) {
        const QJsonObject o = value.toObject();
        const AyaPlace place { o.value(QStringLiteral("sura")).toInt(),
            o.value(QStringLiteral("aya")).toInt() };
        const QString text = o.value(QStringLiteral("text")).toString();
        if (!place.isValid() || isBlank(text))
            continue;
        QDateTime changed = QDateTime::fromString(o.value(QStringLiteral("changed")).toString(),
            Qt::ISODateWithMs);
        // An unreadable time becomes the start of 1970, so that in a merge the note counts as
        // older than one with a later date.
        if (!changed.isValid())
            changed = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
        notes << Note { place, text, changed.toUTC() };
    }
    return notes;
}

QString NoteStore::toMarkdown() const
{
    QString out;
    for (const Note& note : m_notes) {
        if (!out.isEmpty())
            out += u'\n';
        out += QStringLiteral("## ") + note.place.heading() + QStringLiteral("\n\n");
        // Markdown joins single line breaks; two spaces at a line's end keep the reader's lines.
        QString text = note.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            out += lines[i];
            const bool last = i + 1 == lines.size();
            // The lines a, b, an empty one and c give two spaces after a only: b stands before an
            // empty line, which already ends the paragraph, and c is the last.
            const bool breakKept = !last && !lines[i].isEmpty() && !lines[i + 1].isEmpty();
            out += breakKept ? QStringLiteral("  \n") : QStringLiteral("\n");
        }
    }
    return out;
}

QString NoteStore::separator() { return QStringLiteral("\n\n────────────\n\n"); }

// Changes the store in memory only; saving and refreshing the editor are up to the caller. Blank
// or invalid entries enter none of the counts.
NoteStore::MergeCounts NoteStore::merge(const QList<Note>& incoming)
{
    MergeCounts counts;
    for (const Note& other : incoming) {
        if (!other.place.isValid() || isBlank(other.text))
            continue;
        const auto it = m_notes.find(other.place.key());
        if (it == m_notes.end()) {
            m_notes.insert(other.place.key(), other);
            ++counts.added;
            continue;
        }
        if (it->text == other.text || it->text.contains(other.text)) {
            // The same text, or one that already holds it from an earlier merge.
            ++counts.unchanged;
            continue;
        }
        // At equal times the stored note counts as the newer one, and its text comes first.
        const bool theirsNewer = other.changed > it->changed;
        const Note& newer = theirsNewer ? other : *it;
        const Note& older = theirsNewer ? *it : other;
        // A stored "a" from Monday and an incoming "b" from Tuesday become "b", the separator and
        // "a", dated Tuesday. Importing "b" again finds it contained and changes nothing.
        QString text = newer.text.contains(older.text) ? newer.text : newer.text + separator() + older.text;
        // One of `newer` and `older` refers to the stored entry itself, so text and time are both
        // worked out before that entry is overwritten.
        const QDateTime changed = newer.changed;
        it->text = std::move(text);
        it->changed = changed;
        ++counts.merged;
    }
    return counts;
}
