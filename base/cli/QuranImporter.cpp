/*
 * Turns the parsed text, its divisions and the sura facts into five tables. run() opens a root
 * transaction, removes earlier copies of the five files and calls writeTables(), which does its
 * reading and cross-checking before it creates the first writer. One loop then appends the rows
 * that go by aya and a second those that go by sura, and the writers are committed after both. The
 * transaction is committed last; an exception on the way goes to its rethrowNamingTheRoot().
 */
#include "cli/QuranImporter.h"

#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/QuranSource.h"
#include "cli/RootTransaction.h"
#include "cli/TsvReader.h"
#include "platform/table/TableWriter.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/SuraNames.h"

#include <QDir>
#include <QFile>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE declares a function and cannot be
// used inside a namespace.
static void initContentResources() { Q_INIT_RESOURCE(content); }

namespace {

struct SuraFacts {
    int ayas = 0;
    QString place;
    int order = 0;
};

// The result is indexed by sura number less one, whatever the order of the rows in the file.
QVector<SuraFacts> readFacts(const QString& path)
{
    const TsvTable t = TsvReader::read(path, TsvReader::Encoding::Utf8);
    // Finds a column by its heading, ignoring case, so the columns may stand in any order; a
    // missing one throws before a row is read.
    auto column = [&](const char* name) {
        for (int i = 0; i < t.header.size(); ++i)
            if (t.header[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        throw ImportError(path, 1, QString::fromLatin1(name), QStringLiteral("missing column"));
    };
    const int cSura = column("SouraNum"), cAyas = column("Ayas"), cPlace = column("Place"),
              cOrder = column("Order");
    QVector<SuraFacts> facts(114);
    QVector<bool> seen(114, false);
    for (int r = 0; r < t.rows.size(); ++r) {
        bool ok1, ok2, ok3;
        const int sura = t.rows[r][cSura].toInt(&ok1);
        const int ayas = t.rows[r][cAyas].toInt(&ok2);
        const int order = t.rows[r][cOrder].toInt(&ok3);
        // The order of these tests matters: seen[] is indexed only once the number is known to lie
        // in 1 to 114.
        if (!ok1 || sura < 1 || sura > 114 || seen[sura - 1])
            throw ImportError(path, t.lines[r], QStringLiteral("SouraNum"),
                QStringLiteral("not a new sura number from 1 to 114"));
        if (!ok2 || ayas <= 0)
            throw ImportError(path, t.lines[r], QStringLiteral("Ayas"),
                QStringLiteral("not a number of ayas"));
        if (!ok3 || order < 1 || order > 114)
            throw ImportError(path, t.lines[r], QStringLiteral("Order"),
                QStringLiteral("not an order of revelation"));
        seen[sura - 1] = true;
        facts[sura - 1] = { ayas, t.rows[r][cPlace].trimmed(), order };
    }
    for (int s = 0; s < 114; ++s)
        if (!seen[s])
            throw ImportError(path, 0, QStringLiteral("SouraNum"),
                QStringLiteral("sura %1 is missing").arg(s + 1));
    return facts;
}

QString withoutMarks(const QString& text)
{
    QString out = text;
    // U+064B to U+0652 are the tanwin, the short vowels, the shadda and the sukun; marks outside
    // that range stay in the text.
    out.removeIf([](QChar c) { return c.unicode() >= 0x064B && c.unicode() <= 0x0652; });
    return out;
}

// With a blank at both ends, the first and last words are bounded by blanks just like the words
// between them.
QString padded(const QString& text) { return QLatin1Char(' ') + text + QLatin1Char(' '); }

QString information(int sura, const QString& name, const SuraFacts& f)
{
    // Each arg() fills the lowest-numbered marker still left, so the calls have to keep the order
    // %1 to %5.
    return QStringLiteral(
        "سورة %1، ترتيبها في المصحف %2، وعدد آياتها %3، وهي سورة %4، وترتيبها في النزول %5.")
        .arg(name)
        .arg(sura)
        .arg(f.ayas)
        .arg(f.place)
        .arg(f.order);
}

} // namespace

QuranImportResult QuranImporter::writeTables(const QuranImportOptions& options, const QString& dataDir)
{
    QString factsPath = options.factsPath;
    if (factsPath.isEmpty()) {
        // The built-in resource has to be registered before its ":/" path can be opened.
        initContentResources();
        factsPath = QStringLiteral(":/content/suras.tsv");
    }
    const QVector<QuranAya> ayas = QuranSource::readText(options.textPath);
    // Reads the same file again. readText() has by now refused any malformed aya line, so the ids
    // counted here agree with those in ayas.
    const QVector<int> signs = QuranSource::readHizbSigns(options.textPath);
    const QuranSource::Tables tables = QuranSource::readDivisionTables(options.divisionsPath);
    QuranImportResult result;
    const QVector<QuranDivision> divisions = QuranSource::divisions(ayas, signs, tables, &result.notes);
    // readText() throws rather than return an empty list, so back() exists; suras are numbered
    // upwards, so the last one is also their count.
    const int suraCount = ayas.back().sura;
    // The facts hold 114 entries, and this bound keeps facts[s - 1] inside them below.
    if (suraCount > 114)
        throw ImportError(options.textPath, 0, QStringLiteral("SouraNum"),
            QStringLiteral("%1 suras, more than 114").arg(suraCount));
    const QVector<SuraFacts> facts = readFacts(factsPath);

    // One slot more than there are suras, so that the sura number is the index; slot 0 stays
    // unused.
    QVector<int> ayaCount(suraCount + 1, 0), firstId(suraCount + 1, 0), lastId(suraCount + 1, 0);
    for (const QuranAya& a : ayas) {
        ++ayaCount[a.sura];
        // Zero stands for "not set yet", which works because aya ids begin at 1.
        if (!firstId[a.sura])
            firstId[a.sura] = a.id;
        lastId[a.sura] = a.id;
    }
    // The facts table must agree with the text it describes (a full Quran only: test sources
    // may be shorter).
    if (suraCount == 114)
        for (int s = 1; s <= suraCount; ++s)
            if (facts[s - 1].ayas != ayaCount[s])
                throw ImportError(factsPath, s + 1, QStringLiteral("Ayas"),
                    QStringLiteral("sura %1 has %2 ayas in the text, %3 in the facts table")
                        .arg(s)
                        .arg(ayaCount[s])
                        .arg(facts[s - 1].ayas));

    QDir().mkpath(dataDir);
    auto file = [&](const char* name) { return dataDir + QLatin1Char('/') + QString::fromLatin1(name); };

    TableWriter alayat(file("AlAyat.DAT"), contentSchema(QStringLiteral("AlAyat.DAT")));
    TableWriter parts(file("Parts Number.DAT"), contentSchema(QStringLiteral("Parts Number.DAT")));
    for (int i = 0; i < ayas.size(); ++i) {
        ImportProgress::step(QStringLiteral("writing the ayas"), i + 1, ayas.size());
        const QuranAya& a = ayas[i];
        const int count = ayaCount[a.sura];
        // The text is stored twice, with and without its marks. The last value falls as the sura
        // grows: 7 ayas give 993 and 286 give 714, so ascending order puts the longest sura first.
        alayat.append(QVariantList { double(a.id), a.aya, a.sura, plainSuraName(a.sura), padded(a.text),
            padded(withoutMarks(a.text)), suraListName(a.sura), QVariant(), QVariant(), QVariant(), count,
            1000 - count });
        // divisions[i] belongs to ayas[i], since both lists run in id order from 1.
        parts.append(QVariantList { a.id, divisions[i].juz, divisions[i].hizb, divisions[i].quarter });
    }
    TableWriter sour(file("Sour.DAT"), contentSchema(QStringLiteral("Sour.DAT")));
    TableWriter ids(file("AlAyatID.DAT"), contentSchema(QStringLiteral("AlAyatID.DAT")));
    TableWriter info(file("SourInfo.DAT"), contentSchema(QStringLiteral("SourInfo.DAT")));
    for (int s = 1; s <= suraCount; ++s) {
        const QString name = plainSuraName(s);
        sour.append(QVariantList { name, s });
        ids.append(QVariantList { s, name, firstId[s], lastId[s] });
        info.append(QVariantList { name, s, information(s, name, facts[s - 1]), QVariant(), QVariant(),
            QStringLiteral("نص تجريبي لعرض خصائص البرنامج: أغراض سورة %1.").arg(name) });
    }
    alayat.commit();
    parts.commit();
    sour.commit();
    ids.commit();
    info.commit();
    result.ayas = ayas.size();
    result.suras = suraCount;
    return result;
}

QuranImportResult QuranImporter::run(const QuranImportOptions& options)
{
    // Declared outside the try block so that it still exists in the handler.
    RootTransaction tx(options.outRoot);
    try {
        const QString dir = ContentRoot::in(tx.workRoot(), ContentRoot::dataName());
        // writeTables() expects a folder without these tables, while the work root may hold them
        // from an earlier import.
        for (const char* name :
            { "AlAyat.DAT", "Parts Number.DAT", "Sour.DAT", "AlAyatID.DAT", "SourInfo.DAT" })
            QFile::remove(dir + QLatin1Char('/') + QString::fromLatin1(name));
        QuranImportResult result = writeTables(options, dir);
        tx.commit();
        return result;
    } catch (...) {
        tx.rethrowNamingTheRoot();
    }
}
