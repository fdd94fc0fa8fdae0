/*
 * Checks the translations and the mushaf pages of a root against the number of ayas in its Quran
 * table. Findings go into the shared report: problems for what is wrong, lines for what was found.
 * checkSupplements gets the aya count first, because both checks compare with it, then runs each
 * translation and the pages under a try of their own, so a StoreError in one becomes a problem
 * entry and the next check still runs.
 */
#include "cli/SupplementChecker.h"

#include "cli/RootChecker.h"
#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableFile.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/MushafPages.h"
#include "store/TranslationLanguages.h"

#include <QDir>
#include <QMap>

namespace {

int ayaCountOf(const QString& dataDir)
{
    Table ayat;
    ayat.setFolder(dataDir);
    ayat.setTableName(QStringLiteral("AlAyat.DAT"));
    ayat.open();
    return ayat.recordCount();
}

void checkTranslation(const QString& folder, const QString& name, int ayaCount, RootReport& r)
{
    const QString label = ContentRoot::translationName(name);
    // An unknown code ends the check of this folder before its tables are looked for.
    if (!translationLanguage(name)) {
        r.problems << QStringLiteral("%1: unknown language code").arg(label);
        return;
    }
    for (const char* file : { "Translation.DAT", "TranslationInfo.DAT" }) {
        const QString path = PathResolver::find(folder, QString::fromLatin1(file));
        if (path.isEmpty()) {
            r.problems << QStringLiteral("%1/%2: missing").arg(label, QString::fromLatin1(file));
            return;
        }
        // The file is checked against its schema before the code below opens it and reads fields
        // by name.
        TableFile::check(path, contentSchema(QString::fromLatin1(file)));
    }
    Table t;
    t.setFolder(folder);
    t.setTableName(QStringLiteral("Translation.DAT"));
    t.setIndexName(QStringLiteral("id"));
    t.open();
    const int n = t.recordCount();
    int empty = 0;
    bool idsInOrder = true;
    for (int row = 0; row < n; ++row) {
        // With the id index set, row 0 has to carry 1, row 1 has to carry 2 and so on. One test
        // thus catches gaps, repeats and a wrong start: ids 1, 2, 2 fail at row 2, which needs 3.
        if (t.valueAt(row, u"id").toInt() != row + 1)
            idsInOrder = false;
        // Blank texts are counted for the summary line and are not a problem.
        if (t.valueAt(row, u"Text").toString().trimmed().isEmpty())
            ++empty;
    }
    if (n != ayaCount || !idsInOrder)
        r.problems
            << QStringLiteral("%1: %2 ayas, not the Quran's %3 once each").arg(label).arg(n).arg(ayaCount);
    Table info;
    info.setFolder(folder);
    info.setTableName(QStringLiteral("TranslationInfo.DAT"));
    info.open();
    // An empty info table gives an empty work name rather than a read of row 0.
    const QString work = info.recordCount() ? info.valueAt(0, u"Name").toString() : QString();
    r.lines << QStringLiteral("%1: %2 ayas (%3)%4")
                   .arg(label)
                   .arg(n)
                   .arg(work)
                   .arg(empty ? QStringLiteral(", %1 left blank").arg(empty) : QString());
}

void checkPages(const QString& dataDir, int ayaCount, RootReport& r)
{
    // The pages are optional, so their absence is reported as a plain line and ends the check.
    if (PathResolver::find(dataDir, QStringLiteral("Mushaf.DAT")).isEmpty()) {
        r.lines << QStringLiteral("mushaf pages: none (the root was built without them)");
        return;
    }
    TableFile::check(PathResolver::find(dataDir, QStringLiteral("Mushaf.DAT")), contentSchema(u"Mushaf.DAT"));
    Table mushaf;
    mushaf.setFolder(dataDir);
    mushaf.setTableName(QStringLiteral("Mushaf.DAT"));
    mushaf.setIndexName(QStringLiteral("K_N"));
    mushaf.open();
    const QVector<int> pages = MushafPages::idsOf(mushaf, QStringLiteral("page"));
    const QVector<int> pageJuz = MushafPages::idsOf(mushaf, QStringLiteral("juz"));
    const QVector<int> sajdas = MushafPages::idsOf(mushaf, QStringLiteral("sajda"));

    Table parts;
    parts.setFolder(dataDir);
    parts.setTableName(QStringLiteral("Parts Number.DAT"));
    parts.setIndexName(QStringLiteral("id"));
    parts.open();
    QMap<int, int> start;
    for (int row = 0; row < parts.recordCount(); ++row) {
        const int juz = parts.valueAt(row, u"MainPart").toInt();
        // Only the first row met for a juz is kept, which in id order is its start. Rows with id 1
        // and 5 in part 1 and id 9 in part 2 give the starts 1 and 9.
        if (!start.contains(juz))
            start.insert(juz, parts.valueAt(row, u"id").toInt());
    }
    // A QMap iterates by ascending key, so the starts come out in juz order whatever the order of
    // insertion.
    const QVector<int> rootJuz(start.begin(), start.end());
    const QStringList problems = MushafPages::problems(pages, ayaCount, rootJuz, pageJuz);
    for (const QString& p : problems)
        r.problems << QStringLiteral("mushaf pages: ") + p;
    int agree = 0;
    // The shorter list bounds the loop. A juz that one side lacks is not compared and so lowers
    // the agreement shown out of 30.
    for (int j = 0; j < std::min(rootJuz.size(), pageJuz.size()); ++j)
        agree += rootJuz[j] == pageJuz[j];
    if (sajdas.size() != 15)
        r.problems << QStringLiteral("mushaf: %1 sajdas, not 15").arg(sajdas.size());
    r.lines << QStringLiteral("mushaf pages: %1, juz starts agreeing with the root's: %2 of 30, sajdas: %3")
                   .arg(pages.size())
                   .arg(agree)
                   .arg(sajdas.size());
}

} // namespace

void checkSupplements(const QString& root, const QString& dataDir, RootReport& r)
{
    int ayaCount = 0;
    try {
        ayaCount = ayaCountOf(dataDir);
    } catch (const StoreError&) {
        return; // the Quran check reports it
    }
    const QString base = PathResolver::find(root, ContentRoot::translationsName());
    // An empty base must not reach QDir, which would take it as the current directory and list the
    // folders there as translations. Sorting by name keeps the report's order stable.
    const QStringList names = base.isEmpty()
        ? QStringList()
        : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty())
        r.lines << QStringLiteral("translations: none (the root was built without them)");
    for (const QString& name : names) {
        // The try stands inside the loop so that one unreadable translation does not hide the
        // findings on those after it.
        try {
            checkTranslation(base + QLatin1Char('/') + name, name, ayaCount, r);
        } catch (const StoreError& e) {
            r.problems << QStringLiteral("%1: %2").arg(ContentRoot::translationName(name), e.message());
        }
    }
    try {
        checkPages(dataDir, ayaCount, r);
    } catch (const StoreError& e) {
        r.problems << QStringLiteral("mushaf pages: %1").arg(e.message());
    }
}
