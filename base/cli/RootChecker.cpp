/*
 * Walks a data root and gathers the findings into a RootReport: lines for facts, problems for
 * whatever is wrong. A required table is looked for in the folder its schema belongs to, checked
 * against its layout, then read record by record for blanks, overlong text and characters outside
 * the code page; a table that names sound files has those files measured too. The numbering of the
 * Quran and the optional supplements come last. A store failure in one table becomes a problem
 * instead of ending the run, so the remaining tables are still checked.
 */
#include "cli/RootChecker.h"

#include "cli/SupplementChecker.h"

#include "audio/Reciters.h"
#include "platform/media/CodecsPlugin.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/plugins/Plugins.h"
#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableFile.h"
#include "search/Windows1256.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

// No field of the content is anywhere near this long; one that is would stall the windows
// that lay it out.
constexpr int kSaneFieldLength = 1024 * 1024;

// The fields the windows cannot do without, per table: a record lacking one is shown as
// nothing, or not found at all.
QStringList neededFields(const QString& table)
{
    // The keys are in lower case because the lookup lowers the table name: "AlAyat" finds
    // "alayat". A table not listed here gets an empty list, so blank fields in it are not
    // reported.
    static const QHash<QString, QStringList> needed {
        { QStringLiteral("alayat"), { "id", "SouraNum", "AyaNum", "Ayat", "SouraName" } },
        { QStringLiteral("sour"), { "SouraName", "SouraNum" } },
        { QStringLiteral("alayatid"), { "SouraNum", "IdStart", "IdEnd" } },
        { QStringLiteral("parts number"), { "id", "MainPart", "SubPart", "QuatrSubPart" } },
        { QStringLiteral("sourinfo"), { "SouraName", "SouraNum", "Information" } },
        { QStringLiteral("qrread"), { "SouraNum", "AyaNum", "StartPos", "EndPos", "FileName" } },
        { QStringLiteral("mread"), { "StartPos", "EndPos", "FileName", "LineNum" } },
    };
    return needed.value(table.toLower());
}

// A file in write-ahead-log mode cannot be read without files beside it; content is read
// as it lies, so such a file would be read without its last changes.
bool inWalMode(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, and 2 in either
    // marks write-ahead logging. A file that cannot be opened or is shorter than 20 bytes counts
    // as not in that mode and is left to the checks that follow.
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3")
        && (header[18] == 2 || header[19] == 2);
}

// Every file a segment table names: there, not empty, an MP3 the decoder reads, and long
// enough for the segments cut from it.
void checkSegmentFiles(const QString& folder, const QString& label, Table& t, RootReport& r)
{
    QMap<QString, qint64> endOf; // file name -> the latest segment end in it
    for (int row = 0; row < t.recordCount(); ++row) {
        const QString name = segmentFileName(t.valueAt(row, u"FileName").toString().trimmed());
        if (name.isEmpty())
            continue;
        // value() gives 0 for a name not seen yet, and the larger end wins: segments ending at
        // 4000 and 9500 in one file leave 9500. One measurement per file then answers for all its
        // segments.
        endOf[name] = std::max(endOf.value(name), t.valueAt(row, u"EndPos").toLongLong());
    }
    // Without the codecs plugin no file decodes: that is the installation's fault, told once
    // and naming the library, never the files'.
    QString noDecoder;
    // The plugin is loaded only when some file is named, so a table without names raises no
    // decoder problem.
    const bool decodes = endOf.isEmpty() || Plugins::load<CodecsPlugin>(&noDecoder);
    if (!decodes) {
        const QString problem = QStringLiteral("the sound files cannot be decoded: %1").arg(noDecoder);
        if (!r.problems.contains(problem))
            r.problems << problem;
    }
    QStringList found;
    for (auto it = endOf.begin(); it != endOf.end(); ++it) {
        const QString& name = it.key();
        // A name with a separator, or "." or "..", could lead outside the folder. It is not looked
        // up at all and is reported as missing.
        const bool bare = !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
        const QString path = bare ? PathResolver::find(folder, name) : QString();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile()) {
            found << QStringLiteral("%1 is missing").arg(name);
            continue;
        }
        if (info.size() == 0) {
            found << QStringLiteral("%1 is empty").arg(name);
            continue;
        }
        // Presence and size need no decoder and have been checked by now; only the measuring is
        // left out.
        if (!decodes)
            continue;
        // Segments may run past the measured length by up to 50 ms: at 9460 ms an end of 9500
        // passes, at 9440 ms it is a problem.
        const qint64 length = Mp3Decoder::lengthMs(path);
        if (length <= 0) {
            found << QStringLiteral("%1 is not an MP3 file that can be decoded").arg(name);
            continue;
        }
        // A few milliseconds either way are rounding between the measuring and the decoder.
        if (it.value() > length + 50)
            found << QStringLiteral("%1 lasts %2 ms, its segments run to %3 ms")
                         .arg(name)
                         .arg(length)
                         .arg(it.value());
    }
    // At most five files are named for each table and the rest are counted: eight faults give five
    // problems and a sixth saying "3 more".
    const int shown = std::min<int>(found.size(), 5);
    for (int i = 0; i < shown; ++i)
        r.problems << QStringLiteral("%1: %2").arg(label, found[i]);
    if (found.size() > shown)
        r.problems
            << QStringLiteral("%1: %2 more sound files like these").arg(label).arg(found.size() - shown);
}

// Opens one table file through the store, checks its layout and its text, and reports.
int checkTable(const QString& folder, const TableSchema& schema, const QString& label, RootReport& r)
{
    const QString path = PathResolver::find(folder, schema.fileName());
    // -1 tells the caller that the table could not be read; an empty table gives 0.
    if (path.isEmpty()) {
        r.problems << QStringLiteral("%1: missing").arg(label);
        return -1;
    }
    try {
        if (inWalMode(path))
            r.problems << QStringLiteral(
                "%1: in write-ahead-log (WAL) mode; a content file must be in rollback mode")
                              .arg(label);
        TableFile::check(path, schema);
        Table t;
        t.setFolder(folder);
        t.setTableName(schema.fileName());
        t.open();
        const int n = t.recordCount();
        int unclean = 0;
        QString where;
        QStringList tooLong;
        QMap<QString, int> missing;
        const QStringList needed = neededFields(schema.tableName());
        for (int row = 0; row < n; ++row)
            for (const FieldDef& f : schema.fields()) {
                const QVariant value = t.valueAt(row, f.name);
                // Null counts as missing in any field, blank text only in text fields, and a
                // stored 0 is a value. The continue below also keeps blanks away from the length
                // and character tests.
                if (value.isNull() || (!f.isNumeric() && value.toString().trimmed().isEmpty())) {
                    if (needed.contains(f.name, Qt::CaseInsensitive))
                        ++missing[f.name];
                    continue;
                }
                if (f.isNumeric())
                    continue;
                const QString text = value.toString();
                // Only the first five places are kept, and an overlong text still goes on to the
                // code page test.
                if (text.size() > kSaneFieldLength && tooLong.size() < 5)
                    tooLong << QStringLiteral("record %1, field %2: %3 characters")
                                   .arg(row + 1)
                                   .arg(f.name)
                                   .arg(text.size());
                if (!text.isEmpty() && !Windows1256::isClean(text)) {
                    // The first offending place is remembered and the others are only counted.
                    // Record numbers in messages start at 1.
                    if (!unclean)
                        where = QStringLiteral("record %1, field %2").arg(row + 1).arg(f.name);
                    ++unclean;
                }
            }
        // Reached only when every record was read, so a table that fails midway leaves a problem
        // but no count.
        r.lines << QStringLiteral("%1: %2 records").arg(label).arg(n);
        if (unclean)
            r.problems << QStringLiteral("%1: %2 texts outside the Arabic code page (first: %3)")
                              .arg(label)
                              .arg(unclean)
                              .arg(where);
        for (const QString& place : tooLong)
            r.problems << QStringLiteral("%1: %2, more than the %3 a field may sensibly hold")
                              .arg(label, place)
                              .arg(kSaneFieldLength);
        for (auto it = missing.begin(); it != missing.end(); ++it)
            r.problems << QStringLiteral("%1: %2 of %3 records have no %4")
                              .arg(label)
                              .arg(it.value())
                              .arg(n)
                              .arg(it.key());
        // Having both fields is what marks a segment table. The call must come before close(),
        // because it reads the records of t again.
        if (schema.field(u"FileName") && schema.field(u"EndPos"))
            checkSegmentFiles(folder, label, t, r);
        t.close();
        return n;
    } catch (const StoreError& e) {
        r.problems << QStringLiteral("%1: %2").arg(label, e.message());
        return -1;
    }
}

// Checks the numbering that ties the aya table to the parts table: an aya's id is its place in
// sura and aya order, and the parts table gives the juz, hizb and quarter for the same ids. The
// findings are added independently, so a wrong count does not hide a wrong order. A StoreError
// skips whatever is left of this check only.
void checkQuran(const QString& dataDir, RootReport& r)
{
    try {
        Table ayat;
        ayat.setFolder(dataDir);
        ayat.setTableName(QStringLiteral("AlAyat.DAT"));
        ayat.setIndexName(QStringLiteral("S_A"));
        ayat.open();
        const int n = ayat.recordCount();
        QMap<int, int> perSura;
        bool idsInOrder = true;
        int withoutSura = 0;
        for (int row = 0; row < n; ++row) {
            const QVariant sura = ayat.valueAt(row, u"SouraNum");
            // A null would turn into 0 through toInt() and pass for a sura of its own, so it is
            // counted apart.
            if (sura.isNull())
                ++withoutSura;
            else
                ++perSura[sura.toInt()];
            // Rows count from 0 and ids from 1, so row 7 must hold id 8. A gap or a duplicate
            // among the ids breaks this for at least one row.
            if (ayat.valueAt(row, u"id").toInt() != row + 1)
                idsInOrder = false;
        }
        if (n != 6236)
            r.problems << QStringLiteral("the Quran has %1 ayas, not 6236").arg(n);
        if (withoutSura)
            r.problems << QStringLiteral("%1 ayas have no sura number").arg(withoutSura);
        // firstKey() and lastKey() need a map with entries, so the empty case is settled first.
        // When 114 different whole numbers have 1 as the least and 114 as the greatest, each
        // number between them must be present, so no loop over the suras is needed.
        if (perSura.isEmpty())
            r.problems << QStringLiteral("no aya has a sura number from 1 to 114");
        else if (perSura.size() != 114 || perSura.firstKey() != 1 || perSura.lastKey() != 114)
            r.problems << QStringLiteral(
                "the Quran has %1 different sura numbers from %2 to %3, not the 114 suras numbered 1 to 114")
                              .arg(perSura.size())
                              .arg(perSura.firstKey())
                              .arg(perSura.lastKey());
        if (!idsInOrder)
            r.problems << QStringLiteral("aya ids do not follow the sura and aya order");
        r.lines << QStringLiteral("Quran: %1 ayas in %2 suras").arg(n).arg(perSura.size());

        Table parts;
        parts.setFolder(dataDir);
        parts.setTableName(QStringLiteral("Parts Number.DAT"));
        parts.setIndexName(QStringLiteral("id"));
        parts.open();
        QMap<int, int> juzStart, hizbStart;
        QMap<QPair<int, int>, int> quarterStart;
        for (int row = 0; row < parts.recordCount(); ++row) {
            const int id = parts.valueAt(row, u"id").toInt();
            const int juz = parts.valueAt(row, u"MainPart").toInt();
            const int hizb = parts.valueAt(row, u"SubPart").toInt();
            const int quarter = parts.valueAt(row, u"QuatrSubPart").toInt();
            // The rows come in id order, so the first one seen for a juz holds its lowest id, and
            // later rows must not replace it. The hizbs and quarters below work the same way.
            if (!juzStart.contains(juz))
                juzStart.insert(juz, id);
            if (!hizbStart.contains(hizb))
                hizbStart.insert(hizb, id);
            // The hizb is part of the key because a quarter is numbered within its hizb: {27, 2}
            // is the second quarter of hizb 27.
            if (!quarterStart.contains({ hizb, quarter }))
                quarterStart.insert({ hizb, quarter }, id);
        }
        if (parts.recordCount() != n)
            r.problems
                << QStringLiteral("Parts Number has %1 records for %2 ayas").arg(parts.recordCount()).arg(n);
        // Turns an aya id into "sura:aya" by reading row id - 1, which is right only while the ids
        // follow the order tested above. Id 8 reads row 7, which is 2:1, since the first sura has
        // seven ayas. An id outside 1 to n gives "?" instead of a read beyond the table.
        auto place = [&](int id) {
            if (id < 1 || id > n)
                return QStringLiteral("?");
            return QStringLiteral("%1:%2")
                .arg(ayat.valueAt(id - 1, u"SouraNum").toInt())
                .arg(ayat.valueAt(id - 1, u"AyaNum").toInt());
        };
        // The size is tested first, so firstKey() is not called on an empty map.
        if (juzStart.size() != 30 || juzStart.firstKey() != 1 || juzStart.lastKey() != 30)
            r.problems << QStringLiteral("%1 juz, not 30").arg(juzStart.size());
        if (hizbStart.size() != 60 || quarterStart.size() != 240)
            r.problems << QStringLiteral("%1 hizbs and %2 quarters, not 60 and 240")
                              .arg(hizbStart.size())
                              .arg(quarterStart.size());
        QStringList starts;
        for (auto it = juzStart.begin(); it != juzStart.end(); ++it)
            starts << QStringLiteral("%1 %2").arg(it.key()).arg(place(it.value()));
        r.lines << QStringLiteral("juz starts: ") + starts.join(QStringLiteral(", "));
        // If that quarter is absent, value() returns 0 and place() prints "?".
        r.lines << QStringLiteral("%1 hizbs, %2 quarters; hizb 27 quarter 2 starts at %3")
                       .arg(hizbStart.size())
                       .arg(quarterStart.size())
                       .arg(place(quarterStart.value({ 27, 2 })));
    } catch (const StoreError& e) {
        r.problems << QStringLiteral("Quran: %1").arg(e.message());
    }
}

} // namespace

QString RootReport::text() const
{
    // The verdict comes last and rests on the problems alone; the lines have no say in it.
    QString out;
    for (const QString& l : lines)
        out += l + QLatin1Char('\n');
    for (const QString& p : problems)
        out += QStringLiteral("PROBLEM: ") + p + QLatin1Char('\n');
    out += sound() ? QStringLiteral("the data root is sound\n")
                   : QStringLiteral("%1 problems\n").arg(problems.size());
    return out;
}

RootReport RootChecker::check(const QString& root)
{
    RootReport r;
    // Without the root or its data folder none of the later checks has anything to read, so either
    // one ends the check with a single problem.
    if (!QFileInfo(root).isDir()) {
        r.problems << QStringLiteral("%1: no such folder").arg(root);
        return r;
    }
    const QString dataDir = PathResolver::find(root, ContentRoot::dataName());
    if (dataDir.isEmpty()) {
        r.problems << QStringLiteral("%1: no data folder").arg(root);
        return r;
    }
    for (const TableSchema& schema : contentSchemas()) {
        switch (contentFolder(schema.fileName())) {
        case ContentFolder::DataDir:
            checkTable(dataDir, schema, ContentRoot::in(ContentRoot::dataName(), schema.fileName()), r);
            break;
        case ContentFolder::TafseerFolder: {
            int present = 0;
            // Each of the 22 numbered folders is expected. A missing one is a problem of its own
            // and does not keep the others from being checked.
            for (int n = 1; n <= 22; ++n) {
                const QString folder = PathResolver::find(root, ContentRoot::tafseerName(n));
                if (folder.isEmpty()) {
                    r.problems << ContentRoot::tafseerName(n) + QStringLiteral(": missing");
                    continue;
                }
                if (checkTable(folder, schema,
                        ContentRoot::in(ContentRoot::tafseerName(n), schema.fileName()), r)
                    >= 0)
                    ++present;
            }
            break;
        }
        case ContentFolder::SoundFolder:
        case ContentFolder::PoemFolder: {
            const QString sound = PathResolver::find(root, ContentRoot::soundName());
            if (sound.isEmpty()) {
                // Said once, for the reciters' tables.
                if (contentFolder(schema.fileName()) == ContentFolder::SoundFolder)
                    r.problems << QStringLiteral(
                        "sound: missing; the recitations and the poems' readings need it");
                break;
            }
            const bool poem = contentFolder(schema.fileName()) == ContentFolder::PoemFolder;
            // The folders found on disk decide what is checked, so there is no fixed list of
            // reciters and an absent one is not reported.
            for (const QString& name : QDir(sound).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                // Folders 100, 200 and 300 belong to the poems and the others to reciters. Each
                // schema visits only its own kind; otherwise a reciter's folder would be reported
                // as lacking the poem table.
                const bool isPoem = name == QLatin1String("100") || name == QLatin1String("200")
                    || name == QLatin1String("300");
                if (isPoem != poem)
                    continue;
                checkTable(sound + QLatin1Char('/') + name, schema,
                    ContentRoot::in(ContentRoot::reciterName(name), schema.fileName()), r);
            }
            break;
        }
        case ContentFolder::Memory:
        case ContentFolder::TranslationFolder:
        case ContentFolder::Supplement:
            break; // optional: checkSupplements looks at them when present
        }
    }
    checkQuran(dataDir, r);
    checkSupplements(root, dataDir, r);
    return r;
}
