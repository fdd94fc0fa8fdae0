#include "cli/RootChecker.h"

#include "cli/SupplementChecker.h"

#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableFile.h"
#include "search/Windows1256.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

struct Opened {
    int records = -1;
};

// Opens one table file through the store, checks its layout and its text, and reports.
int checkTable(const QString& folder, const TableSchema& schema, const QString& label, RootReport& r)
{
    const QString path = PathResolver::find(folder, schema.fileName());
    if (path.isEmpty()) {
        r.problems << QStringLiteral("%1: missing").arg(label);
        return -1;
    }
    try {
        TableFile::check(path, schema);
        Table t;
        t.setFolder(folder);
        t.setTableName(schema.fileName());
        t.open();
        const int n = t.recordCount();
        int unclean = 0;
        QString where;
        for (int row = 0; row < n; ++row)
            for (const FieldDef& f : schema.fields()) {
                if (f.isNumeric())
                    continue;
                const QString text = t.valueAt(row, f.name).toString();
                if (!text.isEmpty() && !Windows1256::isClean(text)) {
                    if (!unclean)
                        where = QStringLiteral("record %1, field %2").arg(row + 1).arg(f.name);
                    ++unclean;
                }
            }
        t.close();
        r.lines << QStringLiteral("%1: %2 records").arg(label).arg(n);
        if (unclean)
            r.problems << QStringLiteral("%1: %2 texts outside the Arabic code page (first: %3)").arg(label).arg(unclean).arg(where);
        return n;
    } catch (const StoreError& e) {
        r.problems << QStringLiteral("%1: %2").arg(label, e.message());
        return -1;
    }
}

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
        for (int row = 0; row < n; ++row) {
            ++perSura[ayat.valueAt(row, u"SouraNum").toInt()];
            if (ayat.valueAt(row, u"id").toInt() != row + 1)
                idsInOrder = false;
        }
        if (n != 6236)
            r.problems << QStringLiteral("the Quran has %1 ayas, not 6236").arg(n);
        if (perSura.size() != 114 || perSura.firstKey() != 1 || perSura.lastKey() != 114)
            r.problems << QStringLiteral("the Quran has %1 suras, not 114").arg(perSura.size());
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
            if (!juzStart.contains(juz))
                juzStart.insert(juz, id);
            if (!hizbStart.contains(hizb))
                hizbStart.insert(hizb, id);
            if (!quarterStart.contains({hizb, quarter}))
                quarterStart.insert({hizb, quarter}, id);
        }
        if (parts.recordCount() != n)
            r.problems << QStringLiteral("Parts Number has %1 records for %2 ayas").arg(parts.recordCount()).arg(n);
        auto place = [&](int id) {
            if (id < 1 || id > n)
                return QStringLiteral("?");
            return QStringLiteral("%1:%2").arg(ayat.valueAt(id - 1, u"SouraNum").toInt()).arg(ayat.valueAt(id - 1, u"AyaNum").toInt());
        };
        if (juzStart.size() != 30 || juzStart.firstKey() != 1 || juzStart.lastKey() != 30)
            r.problems << QStringLiteral("%1 juz, not 30").arg(juzStart.size());
        if (hizbStart.size() != 60 || quarterStart.size() != 240)
            r.problems << QStringLiteral("%1 hizbs and %2 quarters, not 60 and 240").arg(hizbStart.size()).arg(quarterStart.size());
        QStringList starts;
        for (auto it = juzStart.begin(); it != juzStart.end(); ++it)
            starts << QStringLiteral("%1 %2").arg(it.key()).arg(place(it.value()));
        r.lines << QStringLiteral("juz starts: ") + starts.join(QStringLiteral(", "));
        r.lines << QStringLiteral("%1 hizbs, %2 quarters; hizb 27 quarter 2 starts at %3")
                       .arg(hizbStart.size())
                       .arg(quarterStart.size())
                       .arg(place(quarterStart.value({27, 2})));
    } catch (const StoreError& e) {
        r.problems << QStringLiteral("Quran: %1").arg(e.message());
    }
}

} // namespace

QString RootReport::text() const
{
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
    if (!QFileInfo(root).isDir()) {
        r.problems << QStringLiteral("%1: no such folder").arg(root);
        return r;
    }
    const QString dataDir = PathResolver::find(root, QStringLiteral("data"));
    if (dataDir.isEmpty()) {
        r.problems << QStringLiteral("%1: no data folder").arg(root);
        return r;
    }
    for (const TableSchema& schema : contentSchemas()) {
        switch (contentFolder(schema.fileName())) {
        case ContentFolder::DataDir:
            checkTable(dataDir, schema, QStringLiteral("data/") + schema.fileName(), r);
            break;
        case ContentFolder::TafseerFolder: {
            int present = 0;
            for (int n = 1; n <= 22; ++n) {
                const QString folder = PathResolver::find(root, QStringLiteral("Tfsseer/Data/%1").arg(n));
                if (folder.isEmpty()) {
                    r.problems << QStringLiteral("Tfsseer/Data/%1: missing").arg(n);
                    continue;
                }
                if (checkTable(folder, schema, QStringLiteral("Tfsseer/Data/%1/%2").arg(n).arg(schema.fileName()), r) >= 0)
                    ++present;
            }
            break;
        }
        case ContentFolder::SoundFolder:
        case ContentFolder::PoemFolder: {
            const QString sound = PathResolver::find(root, QStringLiteral("sound"));
            if (sound.isEmpty())
                break;
            const bool poem = contentFolder(schema.fileName()) == ContentFolder::PoemFolder;
            for (const QString& name : QDir(sound).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                const bool isPoem = name == QLatin1String("100") || name == QLatin1String("200") || name == QLatin1String("300");
                if (isPoem != poem)
                    continue;
                checkTable(sound + QLatin1Char('/') + name, schema, QStringLiteral("sound/%1/%2").arg(name, schema.fileName()), r);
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
