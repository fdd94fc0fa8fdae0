// Searches of the full Quran in the default data root (scripts/build-root) for counts that
// are known facts about the text.
#include "platform/table/Query.h"
#include "search/QuranSearch.h"
#include "search/SearchMarks.h"
#include "search/TextRoutines.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString dataDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root/data"); }

} // namespace

TEST(DefaultRootSearch, KnownPhrasesAreFoundWhereTheMushafHasThem)
{
    ASSERT_TRUE(QFileInfo(dataDir() + "/AlAyat.DAT").isFile())
        << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
    QuranSearch search(dataDir());
    const Query& rows = search.resultSet();
    auto places = [&] {
        QStringList out;
        for (int row = 0; row < rows.recordCount(); ++row)
            out << QStringLiteral("%1:%2")
                       .arg(rows.valueAt(row, u"SouraNum").toInt())
                       .arg(rows.valueAt(row, u"AyaNum").toInt());
        return out;
    };

    QuranSearchOptions phrase;
    phrase.mode = SearchMatchMode::Phrase;
    // The basmala heads the Fatiha as its first aya and stands inside 27:30; the prefix of
    // the other suras is not part of their text.
    search.run(QString::fromUtf8("بسم الله الرحمن الرحيم"), phrase);
    EXPECT_EQ(places(), (QStringList { "1:1", "27:30" }));

    search.run(QString::fromUtf8("الحمد لله رب العالمين"), phrase);
    EXPECT_EQ(places(), (QStringList { "1:2", "6:45", "10:10", "37:182", "39:75", "40:65" }));

    // The refrain of Surat ar-Rahman: 31 times, once per aya, all in sura 55.
    QuranSearchOptions refrain = phrase;
    refrain.countRepeats = true;
    const QString refrainText = QString::fromUtf8("فبأي آلاء ربكما تكذبان");
    QuranSearchResult r = search.run(refrainText, refrain);
    EXPECT_EQ(r.rowCount, 31);
    EXPECT_EQ(r.repeatTotal, 31);
    EXPECT_EQ(places().first(), "55:13");
    refrain.suraNum = 55;
    EXPECT_EQ(search.run(refrainText, refrain).rowCount, 31);
    refrain.suraNum = 54;
    EXPECT_EQ(search.run(refrainText, refrain).rowCount, 0);

    // Exact words find the first and last word of an aya: the stored text keeps a blank at
    // each end. "الحمد" opens 1:2; "الرحيم" closes 1:1.
    QuranSearchOptions exact;
    search.run(QString::fromUtf8("الحمد"), exact);
    EXPECT_TRUE(places().contains("1:2"));
    search.run(QString::fromUtf8("الرحيم"), exact);
    EXPECT_TRUE(places().contains("1:1"));

    // The phrase is marked over the marked text shown for 55:13, up to its last letter.
    search.run(refrainText, phrase);
    const QString ayat = rows.valueAt(0, u"Ayat").toString();
    const QList<MarkSpan> spans = SearchMarks::spans(ayat, ayat, rows.valueAt(0, u"Ayatforsrch").toString(),
        refrainText, SearchMatchMode::Phrase, false);
    ASSERT_EQ(spans.size(), 1);
    // The aya is the refrain alone: all of it but the kasra after its last letter.
    EXPECT_EQ(spans[0].start, 1);
    EXPECT_EQ(ayat.mid(spans[0].start, spans[0].length), TextRoutines::trimmedText(ayat).chopped(1));
}
