/*
 * Holds the results in a map from aya to a sorted list without repeats, and turns that map into
 * JSON and back. Both load() and importFrom() read through fromJson(), which drops entries it
 * cannot use; load() replaces the map while an import merges into it. Saving writes the whole map,
 * not just the latest result, so load() has to come before the first add() or save(). The review
 * state is not stored but worked out from the events when asked for.
 */
#include "memorise/MemoriseRecords.h"

#include "platform/files/SafeJsonFile.h"
#include "reader/UserData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>

namespace {

// These names are part of the file format, and fromJson() compares against the same strings.
// Change both together, and keep the old names readable, or results already saved will be dropped
// on loading.
QString resultName(MemoriseEvent::Kind kind)
{
    switch (kind) {
    case MemoriseEvent::Knew:
        return QStringLiteral("knew");
    case MemoriseEvent::Missed:
        return QStringLiteral("missed");
    case MemoriseEvent::Test:
        return QStringLiteral("test");
    }
    return {};
}

// Accepts "2:255" as {2, 255} and refuses "2", "2:x", "0:5" and "2:255:1". Upper bounds are not
// checked. `out` may be overwritten even on failure, so use it only when this returns true.
bool parseKey(const QString& key, MemoriseRecords::AyaKey& out)
{
    const QStringList parts = key.split(u':');
    bool ok1 = false, ok2 = false;
    if (parts.size() != 2)
        return false;
    out = { parts[0].toInt(&ok1), parts[1].toInt(&ok2) };
    return ok1 && ok2 && out.first >= 1 && out.second >= 1;
}

} // namespace

MemoriseRecords::MemoriseRecords(QString path)
    : m_path(path.isEmpty() ? UserData::filePath(fileName()) : std::move(path))
{ }

void MemoriseRecords::load()
{
    SafeJsonFile file(m_path, formatVersion);
    const QJsonObject object = file.load();
    m_message = file.message();
    // A file from a newer format, or one that could not be read, must not be replaced by what is
    // held here, so saving is blocked until a later load() finds otherwise.
    m_writable = file.status() != SafeJsonFile::Status::Newer
        && file.status() != SafeJsonFile::Status::Unreadable;
    m_ayas = fromJson(object);
}

// A result already held is not added again, but the file is still saved. When saving fails the
// result stays in memory, and the next save that succeeds writes it too.
bool MemoriseRecords::add(int sura, int aya, const MemoriseEvent& event)
{
    QList<MemoriseEvent>& list = m_ayas[{ sura, aya }];
    if (!list.contains(event)) {
        list << event;
        std::sort(list.begin(), list.end());
    }
    return save();
}

bool MemoriseRecords::save()
{
    // m_message is left as load() set it, so the reader still sees why the file is not being
    // written.
    if (!m_writable)
        return false;
    SafeJsonFile file(m_path, formatVersion);
    QString error;
    if (!file.save(toJson(), &error)) {
        m_message = error;
        return false;
    }
    return true;
}

QList<MemoriseEvent> MemoriseRecords::events(int sura, int aya) const
{
    // Uses find() because operator[] is not available in a const method and would add an empty
    // entry for the aya asked about.
    const auto it = m_ayas.find({ sura, aya });
    return it == m_ayas.end() ? QList<MemoriseEvent>() : it->second;
}

ReviewSchedule::AyaReview MemoriseRecords::review(int sura, int aya) const
{
    // Replayed from the full list each time, so imported results count without any further step.
    return ReviewSchedule::replay(events(sura, aya));
}

QJsonObject MemoriseRecords::toJson() const
{
    QJsonObject ayas;
    for (const auto& [key, list] : m_ayas) {
        QJsonArray array;
        for (const MemoriseEvent& e : list) {
            QJsonObject o;
            o.insert(QStringLiteral("date"), e.date.toString(Qt::ISODate));
            // Times are kept to the whole second: 10:31:02.750 is written as 10:31:02.
            o.insert(QStringLiteral("time"), e.time.toString(QStringLiteral("HH:mm:ss")));
            o.insert(QStringLiteral("result"), resultName(e.kind));
            if (e.kind == MemoriseEvent::Test) {
                o.insert(QStringLiteral("right"), e.right);
                o.insert(QStringLiteral("words"), e.words);
            }
            array << o;
        }
        // An aya with no results gets no key, matching fromJson(), which leaves such ayas out as
        // well.
        if (!array.isEmpty())
            ayas.insert(QStringLiteral("%1:%2").arg(key.first).arg(key.second), array);
    }
    QJsonObject object;
    object.insert(QStringLiteral("version"), formatVersion);
    object.insert(QStringLiteral("ayas"), ayas);
    return object;
}

// Each entry is judged by itself, so one bad result does not cost the others of its aya. A missing
// "ayas" object gives an empty map.
std::map<MemoriseRecords::AyaKey, QList<MemoriseEvent>> MemoriseRecords::fromJson(const QJsonObject& object)
{
    std::map<AyaKey, QList<MemoriseEvent>> result;
    const QJsonObject ayas = object.value(QStringLiteral("ayas")).toObject();
    for (auto it = ayas.begin(); it != ayas.end(); ++it) {
        AyaKey key;
        if (!parseKey(it.key(), key))
            continue;
        QList<MemoriseEvent> list;
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            MemoriseEvent e;
            e.date = QDate::fromString(o.value(QStringLiteral("date")).toString(), Qt::ISODate);
            e.time = QTime::fromString(o.value(QStringLiteral("time")).toString(),
                QStringLiteral("HH:mm:ss"));
            // A result with an unreadable time is kept and placed at midnight; one without a valid
            // date is dropped below, as it has no place in the order.
            if (!e.time.isValid())
                e.time = QTime(0, 0);
            const QString kind = o.value(QStringLiteral("result")).toString();
            if (kind == QLatin1String("knew")) {
                e.kind = MemoriseEvent::Knew;
            } else if (kind == QLatin1String("missed")) {
                e.kind = MemoriseEvent::Missed;
            } else if (kind == QLatin1String("test")) {
                e.kind = MemoriseEvent::Test;
                e.right = o.value(QStringLiteral("right")).toInt();
                e.words = o.value(QStringLiteral("words")).toInt();
                // 40 right of 50 words is kept and 51 of 50 is dropped. Missing numbers read as 0,
                // and 0 of 0 passes.
                if (e.words < 0 || e.right < 0 || e.right > e.words)
                    continue;
            } else {
                continue;
            }
            if (!e.date.isValid() || list.contains(e))
                continue;
            list << e;
        }
        if (!list.isEmpty()) {
            std::sort(list.begin(), list.end());
            result[key] = list;
        }
    }
    return result;
}

// With A and B held and B and C coming in, the list becomes A, B, C and 1 is returned. Nothing is
// saved here; that is left to the caller.
int MemoriseRecords::merge(const std::map<AyaKey, QList<MemoriseEvent>>& other)
{
    int added = 0;
    for (const auto& [key, list] : other) {
        QList<MemoriseEvent>& mine = m_ayas[key];
        for (const MemoriseEvent& e : list) {
            if (!mine.contains(e)) {
                mine << e;
                ++added;
            }
        }
        std::sort(mine.begin(), mine.end());
        // operator[] above creates an entry for an aya not held before; if the other list was
        // empty too, it is taken out again. `mine` is invalid after the erase.
        if (mine.isEmpty())
            m_ayas.erase(key);
    }
    return added;
}

// Does not look at m_writable, so the records can be exported even when their own file may not be
// written.
bool MemoriseRecords::exportTo(const QString& path, QString* error) const
{
    SafeJsonFile file(path, formatVersion);
    return file.save(toJson(), error);
}

// All the checks come before merge(), so a refused file leaves the records as they were.
int MemoriseRecords::importFrom(const QString& path, QString* error)
{
    // The file to import is the reader's own and stays as it is, whatever it holds.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("تعذر فتح الملف %1: %2").arg(path, file.errorString());
        return -1;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = QStringLiteral("الملف %1 ليس سجل حفظ صالحا (%2)")
                         .arg(path,
                             parse.error != QJsonParseError::NoError ? parse.errorString()
                                                                     : QStringLiteral("not an object"));
        return -1;
    }
    // A missing version reads as 0 and is accepted; with formatVersion at 1, a file marked 2 is
    // refused.
    if (doc.object().value(QStringLiteral("version")).toInt() > formatVersion) {
        if (error)
            *error = QStringLiteral("الملف %1 كتبه إصدار أحدث من البرنامج").arg(path);
        return -1;
    }
    const int added = merge(fromJson(doc.object()));
    // With nothing new there is no write, and the result is 0 even if the records' own file is
    // blocked. If the save fails, -1 is returned but the merged results stay in memory.
    if (added > 0 && !save()) {
        if (error)
            *error = m_message;
        return -1;
    }
    return added;
}
