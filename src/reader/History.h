#pragma once

#include "platform/files/SafeJsonFile.h"
#include "reader/AyaPlace.h"

#include <QList>
#include <optional>

// Back and forward over the reader's jumps, as a web browser keeps them: a jump from A to B
// drops the places ahead, puts A where the reader stood and B after it. Stepping from aya to
// aya is reading, not a jump, and is not kept; going back from a place the reader stepped to
// returns there on forward. At most `capacity` places; the oldest go first. Kept in
// history.json: { "version": 1, "places": [ { "sura": 2, "aya": 255 }, … ], "current": 3 }.
class History {
public:
    static constexpr int formatVersion = 1;
    static constexpr int capacity = 100;

    explicit History(QString path = {});

    QString load();
    bool save(QString* error = nullptr);

    void jumped(AyaPlace from, AyaPlace to);
    // The place to go to, with `current` kept where the reader stood; none at either end.
    std::optional<AyaPlace> back(AyaPlace current);
    std::optional<AyaPlace> forward(AyaPlace current);
    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_places.size(); }

    const QList<AyaPlace>& places() const { return m_places; }
    int current() const { return int(m_current); }

private:
    SafeJsonFile m_file;
    QList<AyaPlace> m_places;
    qsizetype m_current = -1;
};
