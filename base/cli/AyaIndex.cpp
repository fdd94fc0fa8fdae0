/*
 * Reads the aya table once, row by row, into hash maps, so that later lookups by place or id need
 * no open table.
 */
#include "cli/AyaIndex.h"

#include "cli/ImportError.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"

#include <algorithm>

QString trimControls(const QString& text)
{
    // The two ends close in on each other; a text of blanks alone leaves b equal to e and gives an
    // empty string.
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

AyaIndex AyaIndex::read(const QString& dataDir)
{
    AyaIndex index;
    Table t;
    t.setFolder(dataDir);
    t.setTableName(QStringLiteral("AlAyat.DAT"));
    try {
        t.open();
    } catch (const StoreError& e) {
        throw ImportError(dataDir + QStringLiteral("/AlAyat.DAT"), 0, {},
            QStringLiteral("the Quran tables must be imported first (%1)").arg(e.reason()));
    }
    const int n = t.recordCount();
    for (int row = 0; row < n; ++row) {
        const int id = t.valueAt(row, u"id").toInt();
        const int sura = t.valueAt(row, u"SouraNum").toInt();
        const int aya = t.valueAt(row, u"AyaNum").toInt();
        index.idOf.insert({ sura, aya }, id);
        index.placeOf.insert(id, { sura, aya });
        index.shownText.insert(id, trimControls(t.valueAt(row, u"Ayat").toString()));
        index.suraName.insert(sura, t.valueAt(row, u"SouraName").toString());
        // The highest aya number seen so far, so the order of rows does not matter; a sura not yet
        // met counts as 0.
        index.ayaCount[sura] = std::max(index.ayaCount.value(sura), aya);
    }
    t.close();
    return index;
}
