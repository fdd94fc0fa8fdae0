/*
 * Keeps a list of places and an index into it, m_current, which is -1 while the list is empty and
 * otherwise points at the entry for where the reader stands. A jump cuts the list behind that
 * entry and appends the target; back and forward only move the index, after writing the reader's
 * actual place into the entry being left. Changes stay in memory until save is called.
 */
#include "reader/History.h"

#include <QJsonArray>
#include <QJsonObject>

#include <utility>

History::History(QString path)
    : m_file(std::move(path), formatVersion)
{ }

QString History::load()
{
    m_places.clear();
    m_current = -1;
    const QJsonObject data = m_file.load();
    for (const QJsonValue& value : data.value(QStringLiteral("places")).toArray()) {
        const QJsonObject o = value.toObject();
        const AyaPlace place { o.value(QStringLiteral("sura")).toInt(),
            o.value(QStringLiteral("aya")).toInt() };
        if (place.isValid())
            m_places << place;
    }
    if (m_places.size() > capacity)
        m_places.remove(0, m_places.size() - capacity);
    // A missing index means the last place, and one out of range is clamped: with 3 places, 9
    // becomes 2.
    if (!m_places.isEmpty())
        m_current = qBound(qsizetype(0),
            qsizetype(data.value(QStringLiteral("current")).toInt(int(m_places.size()) - 1)),
            m_places.size() - 1);
    return m_file.message();
}

bool History::save(QString* error)
{
    QJsonArray list;
    for (const AyaPlace& p : m_places)
        list.append(QJsonObject { { QStringLiteral("sura"), p.sura }, { QStringLiteral("aya"), p.aya } });
    return m_file.save(
        QJsonObject { { QStringLiteral("places"), list }, { QStringLiteral("current"), int(m_current) } },
        error);
}

// With A, B, C and the index on B, a reader who stepped on to B2 and jumps to D leaves A, B2, D
// with the index on D.
void History::jumped(AyaPlace from, AyaPlace to)
{
    if (!to.isValid() || from == to)
        return;
    if (m_current < 0) {
        if (from.isValid()) {
            m_places << from;
            m_current = 0;
        }
    } else {
        m_places.resize(m_current + 1);
        if (from.isValid())
            m_places[m_current] = from;
    }
    // Can hold only when `from` is invalid and so did not replace the entry; the target is not
    // entered twice.
    if (m_current >= 0 && m_places[m_current] == to)
        return;
    m_places << to;
    m_current = m_places.size() - 1;
    if (m_places.size() > capacity) {
        const qsizetype drop = m_places.size() - capacity;
        m_places.remove(0, drop);
        // The index moves with the entries: at 101 places one is dropped and 100 becomes 99.
        m_current -= drop;
    }
}

// With A, B, C and the reader stepped from C to B, the last entry becomes B, the equal one before
// it is skipped and A is returned.
std::optional<AyaPlace> History::back(AyaPlace current)
{
    if (!canGoBack())
        return std::nullopt;
    if (current.isValid())
        m_places[m_current] = current;
    --m_current;
    // Where the reader stood may now equal the place before it: skip such a repeat.
    while (m_current > 0 && m_places[m_current] == current)
        --m_current;
    return m_places[m_current];
}

std::optional<AyaPlace> History::forward(AyaPlace current)
{
    if (!canGoForward())
        return std::nullopt;
    if (current.isValid())
        m_places[m_current] = current;
    ++m_current;
    return m_places[m_current];
}
