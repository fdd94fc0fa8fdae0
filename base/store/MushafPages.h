#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class Table;

// The Madani mushaf's 604 pages, each known by the id of its first aya, and the 15 ayas of
// prostration. A root built without them gives an empty set, and the page features hide.
class MushafPages {
public:
    static constexpr int kPageCount = 604;

    // Reads the pages and sajdas of Mushaf.DAT in a data folder; empty when the root has none.
    static MushafPages load(const QString& dataDir);
    // The same from first-aya ids in page order and the aya count of the Quran.
    MushafPages(QVector<int> firstIds = {}, int ayaCount = 0, QSet<int> sajdas = {});

    bool isEmpty() const { return m_first.isEmpty(); }
    int pageCount() const { return int(m_first.size()); }
    int pageOf(int ayaId) const; // 1-based; 0 when there are no pages or the id is outside
    int firstAyaOf(int page) const; // 0 outside 1..pageCount
    int lastAyaOf(int page) const; // 0 outside
    bool isSajda(int ayaId) const { return m_sajdas.contains(ayaId); }
    const QSet<int>& sajdas() const { return m_sajdas; }

    // What is wrong with page data against the Quran it divides: 604 pages whose first ayas
    // rise from aya 1 and stay inside the Quran, and the page data's 30 juz starts equal to the
    // root's own. Both juz lists hold the first aya id of juz 1..30.
    static QStringList problems(const QVector<int>& firstIds, int ayaCount, const QVector<int>& juzStarts,
        const QVector<int>& pageJuzStarts);

    // The first aya ids of one kind of division in number order, from an open Mushaf.DAT
    // cursor on its K_N index.
    static QVector<int> idsOf(Table& mushaf, const QString& kind);

private:
    QVector<int> m_first;
    int m_ayaCount = 0;
    QSet<int> m_sajdas;
};
