/*
 * Builds a cursor and a data source for each of the 22 works, plus a separate cursor for the
 * collected text, and turns their movements into signals that carry text ready for display. The
 * constructor wires the handlers while the tables are still closed. OpenWorkAt and SyncOpenWorks
 * read the sura and aya from AllData and hand them to LocatePassage; the movement comes back
 * through the numbered scroll handlers, which build the header and emit passageMoved.
 */
#include "tafseer/TDM.h"

#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/TAllData.h"

TDM* DM = nullptr;

namespace {

using Handler = void (TDM::*)();
// Entry n - 1 belongs to work n, because the constructor connects workHandlers[n - 1] to table n.
// With two entries swapped, a header would go out under the wrong work number.
constexpr Handler workHandlers[TDM::workCount] = {
    &TDM::T1AfterScroll,
    &TDM::T2AfterScroll,
    &TDM::T3AfterScroll,
    &TDM::T4AfterScroll,
    &TDM::T5AfterScroll,
    &TDM::T6AfterScroll,
    &TDM::T7AfterScroll,
    &TDM::T8AfterScroll,
    &TDM::T9AfterScroll,
    &TDM::T10AfterScroll,
    &TDM::T11AfterScroll,
    &TDM::T12AfterScroll,
    &TDM::T13AfterScroll,
    &TDM::T14AfterScroll,
    &TDM::T15AfterScroll,
    &TDM::T16AfterScroll,
    &TDM::T17AfterScroll,
    &TDM::T18AfterScroll,
    &TDM::T19AfterScroll,
    &TDM::T20AfterScroll,
    &TDM::T21AfterScroll,
    &TDM::T22AfterScroll,
};

QString text(const Table* table, const char* field)
{
    return TAllData::fieldText(table, QString::fromLatin1(field));
}

} // namespace

TDM::TDM(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    Table** tables[workCount] = { &T1, &T2, &T3, &T4, &T5, &T6, &T7, &T8, &T9, &T10, &T11, &T12, &T13, &T14,
        &T15, &T16, &T17, &T18, &T19, &T20, &T21, &T22 };
    DataSource** sources[workCount] = { &DS1, &DS2, &DS3, &DS4, &DS5, &DS6, &DS7, &DS8, &DS9, &DS10, &DS11,
        &DS12, &DS13, &DS14, &DS15, &DS16, &DS17, &DS18, &DS19, &DS20, &DS21, &DS22 };
    const TableSchema& works = contentSchema(u"TFSSEER.DAT");
    for (int n = 1; n <= workCount; ++n) {
        auto* table = new Table(this);
        table->setObjectName(QStringLiteral("T%1").arg(n));
        table->setTableName(QStringLiteral("TFSSEER.DAT"));
        table->setSchema(works);
        table->setIndexName(QStringLiteral("S_F"));
        auto* source = new DataSource(table, this);
        source->setObjectName(QStringLiteral("DS%1").arg(n));
        connect(table, &Dataset::afterScroll, this, workHandlers[n - 1]);
        *tables[n - 1] = table;
        *sources[n - 1] = source;
        m_works << table;
        m_sources << source;
    }
    // Must come after the loop: work(n) reads m_works and would still give nullptr before it is
    // filled.
    SetTafseerFolders();

    TCollect = new Table(this);
    TCollect->setObjectName(QStringLiteral("TCollect"));
    TCollect->setFolder(ContentRoot::dataFolder());
    TCollect->setTableName(QStringLiteral("TfsseerCollect.DAT"));
    TCollect->setSchema(contentSchema(u"TfsseerCollect.DAT"));
    TCollect->setIndexName(QStringLiteral("id"));
    DSCollect = new DataSource(TCollect, this);
    DSCollect->setObjectName(QStringLiteral("DSCollect"));
    // TCollect is not added to m_works, so workNumber gives 0 for it and SyncOpenWorks passes it
    // over.
    connect(TCollect, &Dataset::afterScroll, this, &TDM::TCollectAfterScroll);
}

void TDM::followAyaCursor(DataSource* ayas)
{
    Q_ASSERT(ayas);
    TCollect->setMasterSource(ayas, QStringLiteral("id"));
}

TDM::~TDM()
{
    // DM may point to another instance by now, and that pointer must survive.
    if (DM == this)
        DM = nullptr;
}

QString TDM::tafseerFolder(int n) { return ContentRoot::tafseerFolder(n); }

void TDM::SetTafseerFolders()
{
    // The same folder again is no change, so an open work stays open where it is.
    for (int n = 1; n <= workCount; ++n)
        work(n)->setFolder(tafseerFolder(n));
}

// With passages 1-5 and 6-10, aya 10 is found by its end. Aya 8 is neither a start nor an end, so
// the loop tries 7, then 6, and stops there. Exceptions from the table pass through to the
// callers, which catch them.
void TDM::LocatePassage(Table* table, int sura, int aya)
{
    const QString byStart = QStringLiteral("SouraNum;AFrom");
    if (table->locate(byStart, { sura, aya }))
        return;
    if (table->locate(QStringLiteral("SouraNum;ATo"), { sura, aya }))
        return;
    // The nearest earlier start; for aya 1 the only candidate is a start of 0.
    int n = aya - 1;
    // The look-up runs before the bound is tested, so a start of 1 is still tried before the loop
    // gives up.
    while (!table->locate(byStart, { sura, n }) && n - 1 > 0)
        --n;
}

void TDM::OpenWorkAt(Table* table)
{
    if (table->isOpen())
        return; // the work keeps the passage it shows, even if the aya has changed since
    // The view shows the passage the look-up lands on, not the first one on the way there.
    table->disableControls();
    // Whatever open or the look-up throws must end here, or enableControls below would be skipped
    // and the views would stay cut off from the table.
    try {
        table->open();
        // An empty work has no first record to move to, yet its header still shows that
        // it was opened: the sura word with an empty range.
        if (table->isEmpty() && workNumber(table) > 0)
            workAfterScroll(workNumber(table));
        Q_ASSERT(AllData);
        // An aya number of 0 is taken as no position yet. The fallback to sura 1, aya 1 is written
        // into the shared AllData, so later readers see it too.
        if (AllData->CurrentAyaNum == 0) {
            AllData->CurrentSouraNum = 1;
            AllData->CurrentAyaNum = 1;
        }
        const int sura = AllData->CurrentSouraNum;
        const int aya = AllData->CurrentAyaNum;
        LocatePassage(table, sura, aya);
    } catch (...) {
        // A missing or unreadable work shows nothing and says nothing; the next expansion of
        // its band tries again.
    }
    table->enableControls();
}

void TDM::SyncOpenWorks()
{
    Q_ASSERT(AllData);
    // Read once before the loop, so that each open work is sent to the same aya.
    const int sura = AllData->CurrentSouraNum;
    const int aya = AllData->CurrentAyaNum;
    for (Table* table : std::as_const(m_works)) {
        if (!table->isOpen())
            continue;
        try {
            LocatePassage(table, sura, aya);
        } catch (...) {
            // One work failing does not keep the others from the aya.
        }
    }
}

// A passage from 3 to 3 gives the short form with 3, one from 1 to 7 the form with 1-7. In an
// empty table both fields convert to 0 and count as equal, so the short form is used.
// TFormTfsseer::LocatePosition takes this text apart again, so its words, brackets and hyphen must
// stay in step with that method.
QString TDM::passageHeader(const Table* table)
{
    const QString from = text(table, "AFrom");
    const QString to = text(table, "ATo");
    const QString range = from.toInt() == to.toInt()
        ? QStringLiteral("  (الآية ") + from + QStringLiteral(")")
        : QStringLiteral("  (الآية من ") + from + QStringLiteral("-") + to + QStringLiteral(")");
    return QStringLiteral("سورة ") + text(table, "SouraName") + range;
}

void TDM::workAfterScroll(int n) { emit passageMoved(n, passageHeader(work(n))); }

void TDM::T1AfterScroll() { workAfterScroll(1); }
void TDM::T2AfterScroll() { workAfterScroll(2); }
void TDM::T3AfterScroll() { workAfterScroll(3); }
void TDM::T4AfterScroll() { workAfterScroll(4); }
void TDM::T5AfterScroll() { workAfterScroll(5); }
void TDM::T6AfterScroll() { workAfterScroll(6); }
void TDM::T7AfterScroll() { workAfterScroll(7); }
void TDM::T8AfterScroll() { workAfterScroll(8); }
void TDM::T9AfterScroll() { workAfterScroll(9); }
void TDM::T10AfterScroll() { workAfterScroll(10); }
void TDM::T11AfterScroll() { workAfterScroll(11); }
void TDM::T12AfterScroll() { workAfterScroll(12); }
void TDM::T13AfterScroll() { workAfterScroll(13); }
void TDM::T14AfterScroll() { workAfterScroll(14); }
void TDM::T15AfterScroll() { workAfterScroll(15); }
void TDM::T16AfterScroll() { workAfterScroll(16); }
void TDM::T17AfterScroll() { workAfterScroll(17); }
void TDM::T18AfterScroll() { workAfterScroll(18); }
void TDM::T19AfterScroll() { workAfterScroll(19); }
void TDM::T20AfterScroll() { workAfterScroll(20); }
void TDM::T21AfterScroll() { workAfterScroll(21); }
void TDM::T22AfterScroll() { workAfterScroll(22); }

void TDM::TCollectAfterScroll() { emit collectedMoved(text(TCollect, "Tfsseer")); }
