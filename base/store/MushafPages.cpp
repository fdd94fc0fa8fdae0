/*
 * Answers which page an aya is on and which ayas a page holds. load() reads the first aya id of
 * each page, the sajda ids and the aya count from two tables; after that the look-ups use only the
 * lists in memory. A page is stored by its start alone, so its end comes from the next page's
 * start, or from the aya count for the last page. problems() does not look at a loaded object: it
 * checks lists that the caller passes in.
 */
#include "store/MushafPages.h"

#include "platform/table/PathResolver.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableFile.h"

#include <QFileInfo>

#include <algorithm>

MushafPages::MushafPages(QVector<int> firstIds, int ayaCount, QSet<int> sajdas)
    : m_first(std::move(firstIds))
    , m_ayaCount(ayaCount)
    , m_sajdas(std::move(sajdas))
{ }

namespace {

// The table file `name` in `dataDir`, found as a cursor finds it (the name without regard to case).
QString tableFile(const QString& dataDir, const QString& name)
{
    const QString path = PathResolver::find(dataDir, name);
    // A missing file is an error here, while load() takes a missing Mushaf.DAT as a root without
    // pages.
    if (path.isEmpty())
        throw StoreError(name, {}, {}, QStringLiteral("file not found"));
    return path;
}

} // namespace

// Read with two statements, not through cursors: the browser builds its page index at start-up,
// and a cursor over the divisions would build its view five times and fetch each page's row.
MushafPages MushafPages::load(const QString& dataDir)
{
    const QString mushafPath = PathResolver::find(dataDir, QStringLiteral("Mushaf.DAT"));
    if (mushafPath.isEmpty())
        return {};
    const SqliteDb mushaf(mushafPath, SqliteDb::Mode::ReadOnly, QFileInfo(mushafPath).fileName());
    const QString table = TableSchema::tableNameOf(QStringLiteral("Mushaf.DAT"));
    // The pages and the sajdas come in the order of the index of kind and number, as a cursor on
    // that index gives them; a file without it has no pages, as before.
    bool ordered = false;
    {
        SqliteStatement indexes(mushaf, QStringLiteral("PRAGMA index_list(\"%1\")").arg(table), table);
        while (indexes.step()) {
            if (TableFile::statedIndexName(indexes.column(1).toString()).compare(u"K_N", Qt::CaseInsensitive)
                == 0)
                ordered = true;
        }
    }
    if (!ordered)
        throw StoreError(mushaf.fileLabel(), table, {}, QStringLiteral("no index named \"K_N\""));
    QVector<int> first;
    QSet<int> sajdas;
    // Num only sorts the rows and is not read: a page's number is its place in the list, so a gap
    // in Num would shift the pages after it. The rowid settles the order of equal numbers.
    SqliteStatement rows(mushaf,
        QStringLiteral(
            "SELECT Kind, id FROM \"%1\" WHERE Kind IN ('page', 'sajda') ORDER BY Kind, Num, rowid")
            .arg(table),
        table);
    while (rows.step()) {
        const int id = rows.column(1).toInt();
        if (rows.column(0).toString() == u"page")
            first << id;
        else
            sajdas.insert(id);
    }
    const QString ayatPath = tableFile(dataDir, QStringLiteral("AlAyat.DAT"));
    const SqliteDb ayat(ayatPath, SqliteDb::Mode::ReadOnly, QFileInfo(ayatPath).fileName());
    const QString ayatTable = TableSchema::tableNameOf(QStringLiteral("AlAyat.DAT"));
    // The count also serves as the highest aya id, which holds as long as the ids run from 1
    // without gaps.
    SqliteStatement count(ayat, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(ayatTable), ayatTable);
    const int ayaCount = count.step() ? count.column(0).toInt() : 0;
    return MushafPages(first, ayaCount, sajdas);
}

QVector<int> MushafPages::idsOf(Table& mushaf, const QString& kind)
{
    // The same kind at both ends of the range keeps just that kind's rows.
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
    // The binary search needs rising starts. It stops at the first start after the id, whose index
    // is the 1-based page: with starts 1, 8 and 26, id 10 stops at index 2, so page 2, and id 26
    // runs to the end, so page 3.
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
    // The list counts from 0, so m_first[page] is the start of the following page: with starts 1,
    // 8 and 26, page 2 ends at 25.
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
            // One message is enough, as a single misplaced start can put later ones out of order
            // too.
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
    // Lists of unequal length are compared over their common part; the size checks above have
    // reported the difference.
    for (int j = 0; j < std::min(juzStarts.size(), pageJuzStarts.size()); ++j) {
        if (juzStarts[j] != pageJuzStarts[j])
            out << QStringLiteral("juz %1 starts at aya id %2 in the page data, at %3 in the root")
                       .arg(j + 1)
                       .arg(pageJuzStarts[j])
                       .arg(juzStarts[j]);
    }
    return out;
}
