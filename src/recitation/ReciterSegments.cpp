/*
 * Reads a reciter's segment table once into a map from aya to file and time range, so that later
 * lookups go to neither the table nor the disk. load() works out each file's name, looks for it
 * and records whether it was there; the lookups that follow read only that map and answer nullopt
 * until a load has filled it. quranAyaCounts() stands apart: it reads the Quran table for the
 * number of ayas in each sura.
 */
#include "recitation/ReciterSegments.h"

#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "store/ContentSchemas.h"

#include <QFileInfo>

namespace {

// A stored segment file is a bare name inside its folder; anything that would lead out of the
// folder is a file that is not there.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

} // namespace

QString ReciterSegments::audioFileName(const QString& stored)
{
    QString name = stored;
    // Only the first match is replaced: "012.WAV" becomes "012.mp3", and a name without ".wav"
    // comes back as it is.
    const int at = name.indexOf(QLatin1String(".wav"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.replace(at, 4, QStringLiteral(".mp3"));
    return name;
}

bool ReciterSegments::load(const QString& folder)
{
    m_folder = folder;
    m_error.clear();
    // Emptied before the table is opened, so that no aya of an earlier folder outlives a failed
    // load.
    m_segments.clear();
    try {
        Table table;
        table.setFolder(folder);
        table.setTableName(QStringLiteral("QrRead.DAT"));
        table.setSchema(contentSchema(u"QrRead.DAT"));
        table.setIndexName(QStringLiteral("SouraAyaNum"));
        table.open();
        const QString resolved = PathResolver::resolveFolder(folder);
        for (int row = 0; row < table.recordCount(); ++row) {
            const AyaRef aya { table.valueAt(row, u"SouraNum").toInt(),
                table.valueAt(row, u"AyaNum").toInt() };
            // insert() below would replace the entry, so without this check the last record of an
            // aya would win instead of the first.
            if (m_segments.contains(aya))
                continue; // later records of an aya are never used
            Segment s;
            const QString name = audioFileName(table.valueAt(row, u"FileName").toString());
            // A name that is not bare is never looked up: found stays empty and the segment counts
            // as missing.
            const QString found = isBareFileName(name) ? PathResolver::find(folder, name) : QString();
            s.exists = !found.isEmpty() && QFileInfo(found).isFile();
            // A missing file still gets a path, so that a message can name what was looked for;
            // the folder as given serves when it cannot be resolved.
            s.path = s.exists ? found : (resolved.isEmpty() ? folder : resolved) + u'/' + name;
            s.startMs = table.valueAt(row, u"StartPos").toLongLong();
            s.endMs = table.valueAt(row, u"EndPos").toLongLong();
            m_segments.insert(aya, s);
        }
    } catch (const StoreError& error) {
        m_error = error.message();
        return false;
    }
    return true;
}

std::optional<ReciterSegments::Segment> ReciterSegments::segment(AyaRef aya) const
{
    const auto it = m_segments.constFind(aya);
    if (it == m_segments.cend())
        return std::nullopt;
    return *it;
}

std::optional<ReciterSegments::Segment> ReciterSegments::basmala(int sura) const
{
    // For sura 2 this tries 2:0, then 1:1. A record whose file was missing at load is passed over
    // like an absent one.
    for (const AyaRef at : { AyaRef { sura, 0 }, AyaRef { 1, 1 } }) {
        if (const auto s = segment(at); s && s->exists)
            return s;
    }
    return std::nullopt;
}

std::optional<AyaRef> ReciterSegments::last() const
{
    if (m_segments.isEmpty())
        return std::nullopt;
    // QMap keeps its keys sorted, so this is the greatest aya in AyaRef's order, whatever row it
    // came from.
    return m_segments.lastKey();
}

QList<int> quranAyaCounts(const QString& dataFolder, QString* error)
{
    QList<int> counts;
    try {
        Table quran;
        quran.setFolder(dataFolder);
        quran.setTableName(QStringLiteral("AlAyat.DAT"));
        quran.setSchema(contentSchema(u"AlAyat.DAT"));
        quran.setIndexName(QStringLiteral("S_A"));
        quran.open();
        for (int row = 0; row < quran.recordCount(); ++row) {
            const int sura = quran.valueAt(row, u"SouraNum").toInt();
            const int aya = quran.valueAt(row, u"AyaNum").toInt();
            // Keeps a bad number from indexing below zero or growing the list without bound.
            if (sura < 1 || sura > 1000)
                continue;
            if (counts.size() < sura)
                counts.resize(sura, 0);
            // The highest aya number is kept, not a count of rows: rows numbered 1, 2, 2 and 5
            // give 5. Suras without a row stay at 0.
            counts[sura - 1] = std::max(counts[sura - 1], aya);
        }
    } catch (const StoreError& e) {
        if (error)
            *error = e.message();
        return {};
    }
    return counts;
}
