/*
 * Parses division lists out of a TypeScript source with regular expressions, checks them against
 * the Quran already in the root, and writes them as rows of one table. run() finds the source
 * before it opens a RootTransaction, then takes the aya count from the work root's own index, and
 * readLists() uses that count to bound the ids. The page list also has to pass
 * MushafPages::problems() before the old table is removed. kKinds drives both the parsing and the
 * order of the rows. The commits come last, the writer's before the transaction's.
 */
#include "cli/PagesImporter.h"

#include "cli/AyaIndex.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/RootTransaction.h"
#include "cli/SourceFile.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/MushafPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

struct Kind {
    const char* list;
    const char* kind;
    int count;
};

// The lists the package carries for the Hafs reading and how many divisions each must have.
const Kind kKinds[] = {
    { "PageList", "page", 604 },
    { "JuzList", "juz", 30 },
    { "HizbQuarterList", "quarter", 240 },
    { "ManzilList", "manzil", 7 },
    { "RukuList", "ruku", 556 },
    { "SajdaList", "sajda", 15 },
};

QString listsFile(const QString& metaDir)
{
    for (const char* rel : { "src/lists/HafsLists.ts", "package/src/lists/HafsLists.ts" }) {
        const QString path = QDir(metaDir).filePath(QString::fromLatin1(rel));
        if (QFileInfo(path).isFile())
            return path;
    }
    throw ImportError(metaDir, 0, {},
        QStringLiteral("no src/lists/HafsLists.ts: not an unpacked quran-meta package"));
}

// Counts the newlines before the offset and adds one, so an offset in the first line gives 1.
int lineAt(const QString& text, qsizetype offset) { return int(text.left(offset).count(u'\n')) + 1; }

// The root's juz starts from its division table, juz 1..30 in order.
QVector<int> rootJuzStarts(const QString& dataDir)
{
    Table parts;
    parts.setFolder(dataDir);
    parts.setTableName(QStringLiteral("Parts Number.DAT"));
    parts.setIndexName(QStringLiteral("id"));
    parts.open();
    // QMap keeps its keys sorted, so the starts come out in juz order whatever the order in which
    // the juz were met.
    QMap<int, int> start;
    for (int row = 0; row < parts.recordCount(); ++row) {
        const int juz = parts.valueAt(row, u"MainPart").toInt();
        // The first row met for a juz supplies its start, so the rows have to come in ascending
        // id; that is why the table is opened on the id index.
        if (!start.contains(juz))
            start.insert(juz, parts.valueAt(row, u"id").toInt());
    }
    return QVector<int>(start.begin(), start.end());
}

} // namespace

QMap<QString, QVector<int>> PagesImporter::readLists(const QString& file, int ayaCount)
{
    const QString text = QString::fromUtf8(SourceFile::read(file));
    QMap<QString, QVector<int>> lists;
    for (const Kind& k : kKinds) {
        const QString name = QString::fromLatin1(k.list);
        static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)\\s*$"));
        // The \b stops a name from matching a longer one that begins with it, [^=]* steps over a
        // type annotation, and the capture runs to the first closing bracket, across line breaks.
        const QRegularExpression decl(
            QStringLiteral("export const %1\\b[^=]*=\\s*\\[([^\\]]*)\\]").arg(name));
        const QRegularExpressionMatch m = decl.match(text);
        if (!m.hasMatch())
            throw ImportError(file, 0, name, QStringLiteral("the list is missing"));
        QVector<int> ids;
        const QStringList items = m.captured(1).split(u',', Qt::SkipEmptyParts);
        for (const QString& item : items) {
            // A comma after the last entry leaves a part holding just white space, which
            // SkipEmptyParts does not drop.
            if (item.trimmed().isEmpty())
                continue;
            const QRegularExpressionMatch n = number.match(item);
            if (!n.hasMatch())
                throw ImportError(file, lineAt(text, m.capturedStart(1)), name,
                    QStringLiteral("\"%1\" is not an aya number").arg(item.trimmed()));
            ids << n.captured(1).toInt();
        }
        // Every list but the sajdas is framed by 0 and the id after the last aya.
        if (!ids.isEmpty() && ids.first() == 0)
            ids.removeFirst();
        // For a text of 6236 ayas the closing entry is 6237. A framed page list therefore has 606
        // entries in the source and 604 here.
        if (!ids.isEmpty() && ids.last() == ayaCount + 1)
            ids.removeLast();
        // Counted after the frame is gone, so the count is that of real divisions.
        if (ids.size() != k.count)
            throw ImportError(file, lineAt(text, m.capturedStart(1)), name,
                QStringLiteral("%1 entries, not %2").arg(ids.size()).arg(k.count));
        // Ids must rise strictly, so a repeated id is refused as well as one out of order.
        for (int i = 0; i < ids.size(); ++i) {
            if (ids[i] < 1 || ids[i] > ayaCount)
                throw ImportError(file, lineAt(text, m.capturedStart(1)), name,
                    QStringLiteral("aya id %1 is outside the %2 ayas").arg(ids[i]).arg(ayaCount));
            if (i > 0 && ids[i] <= ids[i - 1])
                throw ImportError(file, lineAt(text, m.capturedStart(1)), name,
                    QStringLiteral("entry %1 (aya id %2) does not come after aya id %3")
                        .arg(i + 1)
                        .arg(ids[i])
                        .arg(ids[i - 1]));
        }
        lists.insert(name, ids);
    }
    return lists;
}

PagesImportResult PagesImporter::run(const QString& metaDir, const QString& outRoot)
{
    const QString file = listsFile(metaDir);
    RootTransaction tx(outRoot);
    const QString dataDir = ContentRoot::in(tx.workRoot(), ContentRoot::dataName());
    const AyaIndex ayas = AyaIndex::read(dataDir);
    // The size doubles as the highest valid id, which holds as long as the index numbers the ayas
    // from 1 without gaps.
    const int ayaCount = int(ayas.placeOf.size());
    const QMap<QString, QVector<int>> lists = readLists(file, ayaCount);

    const QStringList problems = MushafPages::problems(lists.value(QStringLiteral("PageList")), ayaCount,
        rootJuzStarts(dataDir), lists.value(QStringLiteral("JuzList")));
    if (!problems.isEmpty())
        throw ImportError(file, 0, QStringLiteral("PageList"), problems.join(QStringLiteral("; ")));

    const TableSchema& schema = contentSchema(u"Mushaf.DAT");
    const QString target = dataDir + QLatin1Char('/') + schema.fileName();
    // The work root may already hold this table from an earlier import; the writer starts with the
    // path cleared.
    QFile::remove(target);
    TableWriter writer(target, schema);
    PagesImportResult result;
    for (const Kind& k : kKinds) {
        const QVector<int> ids = lists.value(QString::fromLatin1(k.list));
        const QString step = QStringLiteral("writing the %1 divisions").arg(QString::fromLatin1(k.kind));
        for (int i = 0; i < ids.size(); ++i) {
            ImportProgress::step(step, i + 1, ids.size());
            const QPair<int, int> place = ayas.placeOf.value(ids[i]);
            // The division number restarts at 1 for each kind. A second page starting at aya id 8
            // is stored as "page", 2, 8 and then the place the index gives for aya 8.
            writer.append(
                QVariantList { QString::fromLatin1(k.kind), i + 1, ids[i], place.first, place.second });
        }
        result.counts.insert(QString::fromLatin1(k.kind), int(ids.size()));
    }
    writer.commit();
    tx.commit();
    return result;
}
