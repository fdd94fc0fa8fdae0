// The passage look-up of a tafseer work, the passage header and how the look-up is started:
// on the first opening of a work and when the open works are brought back to the aya.
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Band.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/DataRoot.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"
#include "tafseer/TafseerRoot.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct Span {
    int sura, from, to;
};

struct LookupCase {
    const char* what;
    QList<Span> passages; // stored in this order
    int sura, aya;
    // In each case that expects a passage, this is a different record from the expected one, so a
    // look-up that did nothing would fail.
    int startRecord; // the record the table stands on before the look-up
    Span expected; // {0,0,0}: the table stays on startRecord
};

// Test lists and failures name a case by what it shows.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

class PassageLookup : public ::testing::TestWithParam<LookupCase> { };

// The cases pin down one rule: the passage starting on the aya wins, otherwise the nearest earlier
// start in the same sura, with 0 as the lowest start tried. Where a passage ends plays no part. If
// no start is found, the table is not moved at all.
TEST_P(PassageLookup, LandsOnThePassageTheThreeStepsFind)
{
    const LookupCase& c = GetParam();
    DataRoot root;
    QList<QVariantMap> rows;
    for (const Span& s : c.passages)
        rows << QVariantMap { { "AFrom", s.from }, { "ATo", s.to }, { "SouraNum", s.sura },
            { "SouraName", "س" } };
    root.table("Tfsseer/Data/1", "TFSSEER.DAT").rows(rows);
    Table work;
    work.setFolder(root.folder("Tfsseer/Data/1"));
    work.setTableName("TFSSEER.DAT");
    work.setIndexName("S_F");
    work.open();
    work.setRecNo(c.startRecord);
    // Read back after the positioning, so the comparison rests on what the table itself reports.
    const int before = work.recNo();
    int moves = 0;
    // Connected after setRecNo, so that only the moves of the look-up are counted.
    QObject::connect(&work, &Dataset::afterScroll, [&] { ++moves; });

    TDM::LocatePassage(&work, c.sura, c.aya);

    // A sura of 0 marks a case that must not move. It returns here because there is no passage to
    // compare the fields with.
    if (c.expected.sura == 0) {
        EXPECT_EQ(work.recNo(), before) << c.what;
        EXPECT_EQ(moves, 0) << c.what;
        return;
    }
    EXPECT_EQ(work.fieldByName(u"SouraNum").asInteger(), c.expected.sura) << c.what;
    EXPECT_EQ(work.fieldByName(u"AFrom").asInteger(), c.expected.from) << c.what;
    EXPECT_EQ(work.fieldByName(u"ATo").asInteger(), c.expected.to) << c.what;
    EXPECT_EQ(moves, 1) << c.what; // one successful locate, one header refresh
}

const QList<Span> twoRuns { { 1, 1, 7 }, { 2, 1, 5 }, { 2, 6, 10 }, { 3, 1, 4 } };

// In the overlap case 2:8 lies inside 1-10, yet 5-7 is expected, since 5 is the first start met
// going down from 8. In the case with another sura, 1:5 passes over the start at 4, which belongs
// to sura 2, and goes on down to 1:1.
INSTANTIATE_TEST_SUITE_P(Cases, PassageLookup,
    ::testing::Values(LookupCase { "start of the second run", twoRuns, 2, 6, 1, { 2, 6, 10 } },
        LookupCase { "end of the first run", twoRuns, 2, 5, 1, { 2, 1, 5 } },
        LookupCase { "scan down to 7, then 6", twoRuns, 2, 8, 1, { 2, 6, 10 } },
        LookupCase { "a start in another sura is no candidate", { { 1, 1, 3 }, { 2, 4, 6 } }, 1, 5, 2,
            { 1, 1, 3 } },
        LookupCase { "overlap: the nearest earlier start, not the covering run",
            { { 2, 1, 10 }, { 2, 5, 7 } }, 2, 8, 1, { 2, 5, 7 } },
        LookupCase { "aya 1 takes a passage that starts at 0", { { 2, 0, 3 }, { 2, 4, 6 } }, 2, 1, 2,
            { 2, 0, 3 } },
        LookupCase { "aya 1 with nothing at 0 or 1 stays", { { 2, 2, 3 }, { 2, 4, 6 } }, 2, 1, 2,
            { 0, 0, 0 } },
        LookupCase { "a work that lacks the sura stays", { { 1, 1, 7 }, { 3, 1, 4 } }, 2, 3, 2,
            { 0, 0, 0 } }));

// --- header, and the two ways the look-up is started

class WorkOpening : public ::testing::Test {
protected:
    // Declared before shell and so destroyed after it: the dialogs are still scripted while the
    // windows are being destroyed.
    ScriptedDialogs dialogs;
    TafseerRoot shell;

    void SetUp() override
    {
        // The passage 2:0-0 is there for the look-up with aya zero; 36:7-7 gives a header with a
        // single number.
        shell.work(1, { { 1, 1, 7 }, { 2, 0, 0 }, { 2, 1, 5 }, { 2, 6, 10 }, { 36, 7, 7 } });
        // The stored text looks like rich text markup but has to be shown character by character.
        shell.work(2, { { 2, 1, 3, QStringLiteral("{\\rtf1\\ansi \\b نص\\b0}") } });
        // Work 3 has a table without rows, which opens; work 4 gets no table, which is a different
        // case with a different header.
        shell.root.table("Tfsseer/Data/3", "TFSSEER.DAT").rows(QList<QVariantMap> {}); // empty work
        shell.start();
    }
    static QString header(int n) { return FormTfsseer->headerLabel(n)->text(); }
};

TEST_F(WorkOpening, HeaderFormatsSingleAndRangedAndEmpty)
{
    const QString yaSin = TafseerRoot::suraName(36);
    TafseerRoot::go(36, 7);
    // Expanding the band opens the work for the first time, and that opening looks up the current
    // aya.
    FormTfsseer->RAScrollMaxBand1->expand();
    EXPECT_EQ(header(1), QStringLiteral("سورة ") + yaSin + QStringLiteral("  (الآية ") + "7" + ")");
    TafseerRoot::go(2, 8);
    TafseerRoot::openWindow(); // brings the open work to 2:8
    EXPECT_EQ(header(1), QStringLiteral("سورة البقرة  (الآية من 6-10)"));
    FormTfsseer->RAScrollMaxBand3->expand();
    // An open work without a record still gets the whole header pattern, with the name and the
    // number left blank.
    EXPECT_EQ(header(3), QStringLiteral("سورة   (الآية )"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The two ways differ at aya 0. The first opening moves the current aya to 1:1 and looks that up;
// the re-synchronising takes 2:0 as it stands and finds the passage stored at 0.
TEST_F(WorkOpening, FirstOpeningBeforeAnyMoveLooksUpTheFirstAyaResyncUsesAyaZero)
{
    // As before the aya cursor's first move.
    AllData->CurrentSouraNum = 2;
    AllData->CurrentAyaNum = 0;
    TafseerRoot::openWindow(); // no work is open: nothing is looked up
    EXPECT_EQ(AllData->CurrentAyaNum, 0);
    FormTfsseer->RAScrollMaxBand1->expand();
    EXPECT_EQ(AllData->CurrentSouraNum, 1);
    EXPECT_EQ(AllData->CurrentAyaNum, 1);
    EXPECT_EQ(header(1), QStringLiteral("سورة الفاتحة  (الآية من 1-7)"));

    AllData->CurrentSouraNum = 2;
    AllData->CurrentAyaNum = 0;
    DM->SyncOpenWorks();
    EXPECT_EQ(header(1), QStringLiteral("سورة البقرة  (الآية 0)"));
    // The re-synchronising leaves the current aya alone, unlike the first opening above.
    EXPECT_EQ(AllData->CurrentAyaNum, 0);
}

TEST_F(WorkOpening, AnOpenWorkKeepsItsPassageUntilTheCommandAndClosedOnesStayClosed)
{
    TafseerRoot::go(2, 2);
    FormTfsseer->RAScrollMaxBand1->expand();
    EXPECT_EQ(header(1), QStringLiteral("سورة البقرة  (الآية من 1-5)"));
    TafseerRoot::go(2, 7);
    // Closing the band does not close its table, so opening it again is no first opening, and the
    // passage stays at 1-5 although the aya is now 2:7.
    FormTfsseer->RAScrollMaxBand1->collapse();
    FormTfsseer->RAScrollMaxBand1->expand();
    EXPECT_EQ(header(1), QStringLiteral("سورة البقرة  (الآية من 1-5)"));
    TafseerRoot::openWindow();
    EXPECT_EQ(header(1), QStringLiteral("سورة البقرة  (الآية من 6-10)"));
    // Bringing the works to the aya covers the open ones only; it must not open the others.
    for (int n = 2; n <= TDM::workCount; ++n)
        EXPECT_FALSE(DM->work(n)->isOpen()) << n;
    // Re-synchronising onto an aya the work lacks leaves it where it was.
    TafseerRoot::go(36, 2);
    // For 36:2 the starts 2, 1 and 0 are tried, but the work's only passage in that sura starts at
    // 7, so the table stays on 2:6-10.
    TafseerRoot::openWindow();
    EXPECT_EQ(header(1), QStringLiteral("سورة البقرة  (الآية من 6-10)"));
}

TEST_F(WorkOpening, AWorkShowsItsTextAsItIsStoredEvenWhenItLooksLikeRichText)
{
    TafseerRoot::go(2, 1);
    TafseerRoot::openWindow();
    FormTfsseer->RAScrollMaxBand2->expand();
    EXPECT_EQ(FormTfsseer->RxDBRichEdit10->plainText(), QStringLiteral("{\\rtf1\\ansi \\b نص\\b0}"));
}

// A failed opening must leave the table closed rather than remember the failure, because the next
// expansion uses that to try again.
TEST_F(WorkOpening, AMissingWorkStaysSilentAndIsTriedAgainAtTheNextExpansion)
{
    TafseerRoot::openWindow();
    Band* band = FormTfsseer->RAScrollMaxBand4;
    band->expand();
    EXPECT_FALSE(DM->T4->isOpen());
    EXPECT_EQ(FormTfsseer->RxDBRichEdit12->plainText(), QString());
    // With no table open the header is the bare first word, not the blank pattern that an empty
    // work shows.
    EXPECT_EQ(header(4), QStringLiteral("سورة"));
    // The band becomes the current one even though its work could not be opened.
    EXPECT_EQ(FormTfsseer->CurrentBand, QStringLiteral("Band4"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The table is written while the windows are already up, so only a fresh attempt at opening
    // can find it.
    shell.root.table("Tfsseer/Data/4", "TFSSEER.DAT")
        .rows(QList<QVariantMap> { { { "AFrom", 1 }, { "ATo", 7 }, { "SouraNum", 1 },
            { "SouraName", "الفاتحة" }, { "Tfsseer", "نص" } } });
    band->collapse();
    band->expand();
    EXPECT_TRUE(DM->T4->isOpen());
    EXPECT_EQ(FormTfsseer->RxDBRichEdit12->plainText(), QStringLiteral("نص"));
}

} // namespace
