#include "store/MushafPages.h"

#include "platform/table/PathResolver.h"
#include "platform/table/Table.h"

#include <algorithm>

MushafPages::MushafPages(QVector<int> firstIds, int ayaCount, QSet<int> sajdas)
    : m_first(std::move(firstIds))
    , m_ayaCount(ayaCount)
    , m_sajdas(std::move(sajdas))
{ }

MushafPages MushafPages::load(const QString& dataDir)
{
    if (PathResolver::find(dataDir, QStringLiteral("Mushaf.DAT")).isEmpty())
        return {};
    Table mushaf;
    mushaf.setFolder(dataDir);
    mushaf.setTableName(QStringLiteral("Mushaf.DAT"));
    mushaf.setIndexName(QStringLiteral("K_N"));
    mushaf.open();
    const QVector<int> first = idsOf(mushaf, QStringLiteral("page"));
    const QVector<int> sajdaIds = idsOf(mushaf, QStringLiteral("sajda"));
    Table ayat;
    ayat.setFolder(dataDir);
    ayat.setTableName(QStringLiteral("AlAyat.DAT"));
    ayat.open();
    return MushafPages(first, ayat.recordCount(), QSet<int>(sajdaIds.begin(), sajdaIds.end()));
}

QVector<int> MushafPages::idsOf(Table& mushaf, const QString& kind)
{
    mushaf.setRange({ kind }, { kind });
    QVector<int> ids;
    ids.reserve(mushaf.recordCount());
    for (int row = 0; row < mushaf.recordCount(); ++row)
        ids << mushaf.valueAt(row, u"id").toInt();
    mushaf.cancelRange();
    return ids;
}

int MushafPages::pageOf(int ayaId) const
{
    if (m_first.isEmpty() || ayaId < m_first.first() || ayaId > m_ayaCount)
        return 0;
    // The last page whose first aya is at or before the id.
    const auto it = std::upper_bound(m_first.begin(), m_first.end(), ayaId);
    return int(it - m_first.begin());
}

int MushafPages::firstAyaOf(int page) const
{
    return page >= 1 && page <= pageCount() ? m_first[page - 1] : 0;
}

int MushafPages::lastAyaOf(int page) const
{
    if (page < 1 || page > pageCount())
        return 0;
    return page == pageCount() ? m_ayaCount : m_first[page] - 1;
}

QStringList MushafPages::problems(const QVector<int>& firstIds, int ayaCount, const QVector<int>& juzStarts,
    const QVector<int>& pageJuzStarts)
{
    QStringList out;
    if (firstIds.size() != kPageCount)
        out << QStringLiteral("%1 pages, not %2").arg(firstIds.size()).arg(kPageCount);
    if (!firstIds.isEmpty() && firstIds.first() != 1)
        out << QStringLiteral("page 1 starts at aya id %1, not 1").arg(firstIds.first());
    for (int i = 1; i < firstIds.size(); ++i)
        if (firstIds[i] <= firstIds[i - 1]) {
            out << QStringLiteral("page %1 starts at aya id %2, not after page %3 (id %4)")
                       .arg(i + 1)
                       .arg(firstIds[i])
                       .arg(i)
                       .arg(firstIds[i - 1]);
            break;
        }
    if (!firstIds.isEmpty() && firstIds.last() > ayaCount)
        out << QStringLiteral("the last page starts at aya id %1, beyond the %2 ayas")
                   .arg(firstIds.last())
                   .arg(ayaCount);
    if (pageJuzStarts.size() != 30)
        out << QStringLiteral("the page data has %1 juz starts, not 30").arg(pageJuzStarts.size());
    if (juzStarts.size() != 30)
        out << QStringLiteral("the root has %1 juz starts, not 30").arg(juzStarts.size());
    for (int j = 0; j < std::min(juzStarts.size(), pageJuzStarts.size()); ++j) {
        if (juzStarts[j] != pageJuzStarts[j])
            out << QStringLiteral("juz %1 starts at aya id %2 in the page data, at %3 in the root")
                       .arg(j + 1)
                       .arg(pageJuzStarts[j])
                       .arg(juzStarts[j]);
    }
    return out;
}
