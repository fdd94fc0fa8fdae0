/*
 * Sets up the program's shared cursors over the content tables and links them so that the current
 * aya leads the others. The constructor creates the tables, then their data sources, then the
 * master links and scroll handlers, and opens nothing. openCursors() does the opening later. From
 * then on a move of QrTable passes through DataSource1 to its followers, and some of those lead
 * further cursors in turn. Tables that fail to open are noted in m_openErrors instead of ending
 * the start.
 */
#include "store/TAllData.h"

#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Query.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/Dialogs.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

// The constructor does not assign this; the destructor clears it when it points to the object
// being destroyed.
TAllData* AllData = nullptr;

namespace { }

TAllData::TAllData(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("AllData"));

    QrTable = makeTable("QrTable", QStringLiteral("AlAyat.DAT"), QStringLiteral("S_A"));
    QuraatTable = makeTable("QuraatTable", QStringLiteral("Quraat.DAT"), QStringLiteral("id"));
    InfoTable = makeTable("InfoTable", QStringLiteral("InfoLink.DAT"), QStringLiteral("id"));
    S_infoTable = makeTable("S_infoTable", QStringLiteral("SourInfo.DAT"), QStringLiteral("SouraName"));
    LinkTable = makeTable("LinkTable", QStringLiteral("Links.DAT"), QStringLiteral("id"));
    PartsTbl = makeTable("PartsTbl", QStringLiteral("Parts Number.DAT"), QStringLiteral("id"));
    // A second cursor on the same file as PartsTbl. It gets no master below, so it keeps its own
    // position when the aya changes; TblKasasTitles2 stands beside TblKasasTitle in the same way.
    PartsTbl2 = makeTable("PartsTbl2", QStringLiteral("Parts Number.DAT"), {});
    SoutTable = makeTable("SoutTable", QStringLiteral("Sour.DAT"), {});
    AyatIDTb = makeTable("AyatIDTb", QStringLiteral("AlAyatID.DAT"), {});
    TblKasasTitle = makeTable("TblKasasTitle", QStringLiteral("Kasas.DAT"), QStringLiteral("Id"));
    TblKasasTitles2 = makeTable("TblKasasTitles2", QStringLiteral("Kasas.DAT"), QStringLiteral("Id"));
    TblKasas = makeTable("TblKasas", QStringLiteral("KasasAyaLink.DAT"), QStringLiteral("S_A"));
    TblKasas2 = makeTable("TblKasas2", QStringLiteral("KasasAyaLink.DAT"), QStringLiteral("Main"));
    TblKasasRelations = makeTable("TblKasasRelations", QStringLiteral("KasasRelations.DAT"),
        QStringLiteral("S_A"));
    TblAbout = makeTable("TblAbout", QStringLiteral("Tovanel.DAT"), {});

    // The member has the name of its class and hides it here, hence the leading colons.
    MemoryTable = new ::MemoryTable(this);
    MemoryTable->setObjectName(QStringLiteral("MemoryTable"));
    DBISAMQuery1 = new Query(this);
    DBISAMQuery1->setObjectName(QStringLiteral("DBISAMQuery1"));

    // The sources take the table pointers as they are now, so the tables must have been made
    // above.
    DataSource1 = makeSource("DataSource1", QrTable);
    QuraatDS = makeSource("QuraatDS", QuraatTable);
    InfoDS = makeSource("InfoDS", InfoTable);
    S_infoDS = makeSource("S_infoDS", S_infoTable);
    LinkDS = makeSource("LinkDS", LinkTable);
    DataSource3 = makeSource("DataSource3", PartsTbl);
    SourDS = makeSource("SourDS", SoutTable);
    AyatIDDs = makeSource("AyatIDDs", AyatIDTb);
    DSKasasTitle = makeSource("DSKasasTitle", TblKasasTitle);
    DataSource6 = makeSource("DataSource6", TblKasas);
    DataSource5 = makeSource("DataSource5", TblKasas2);
    MemoryDS = makeSource("MemoryDS", MemoryTable);
    DataSource2 = makeSource("DataSource2", DBISAMQuery1);

    // Details run their handlers in the order they were linked: the info handler must come
    // before the readings handler, which returns to the last chosen page.
    InfoTable->setMasterSource(DataSource1, QStringLiteral("ID"));
    QuraatTable->setMasterSource(DataSource1, QStringLiteral("ID"));
    S_infoTable->setMasterSource(DataSource1, QStringLiteral("SouraName"));
    LinkTable->setMasterSource(DataSource1, QStringLiteral("ID"));
    PartsTbl->setMasterSource(DataSource1, QStringLiteral("id"));
    TblKasas->setMasterSource(DataSource1, QStringLiteral("SouraNum;AyaNum"));
    TblKasasRelations->setMasterSource(DataSource1, QStringLiteral("SouraNum;AyaNum"));
    // The shown story starts as the current aya's first story (the stories window's aya mode).
    TblKasasTitle->setMasterSource(DataSource6, QStringLiteral("KasasId"));
    // End of a chain of links: the aya selects rows in TblKasas, their KasasId selects the story
    // in TblKasasTitle, and its Id selects the rows of TblKasas2. TblKasas and TblKasas2 read the
    // same file, one led by the aya and the other by the story.
    TblKasas2->setMasterSource(DSKasasTitle, QStringLiteral("Id"));
    // Rows with a KasasId of 0 or less are left out, so the title cursor is not led by them.
    TblKasas->setFilter(QStringLiteral("KasasId > 0"));
    TblKasas->setFiltered(true);
    TblKasasRelations->setFilter(QStringLiteral("KasasId > 0"));
    TblKasasRelations->setFiltered(true);

    // Connected while the cursors are still closed, so the first move made by openCursors()
    // already reaches the handlers.
    connect(QrTable, &Dataset::afterScroll, this, &TAllData::QrTableAfterScroll);
    connect(InfoTable, &Dataset::afterScroll, this, &TAllData::InfoTableAfterScroll);
    connect(QuraatTable, &Dataset::afterScroll, this, &TAllData::QuraatTableAfterScroll);
    connect(TblKasas2, &Dataset::afterScroll, this, &TAllData::TblKasas2AfterScroll);
    connect(TblKasasTitle, &Dataset::afterScroll, this, &TAllData::TblKasasTitleAfterScroll);
}

TAllData::~TAllData()
{
    // Another instance may have taken the global pointer; it is cleared only if it still means
    // this one.
    if (AllData == this)
        AllData = nullptr;
}

// Returns a closed table owned by this object. The schema is looked up by file name, so two
// cursors on one file get the same one. An empty index name leaves the table's index setting
// untouched.
Table* TAllData::makeTable(const char* name, const QString& fileName, const QString& index)
{
    auto* table = new Table(this);
    table->setObjectName(QString::fromLatin1(name));
    table->setFolder(ContentRoot::dataFolder());
    table->setTableName(fileName);
    table->setSchema(contentSchema(fileName));
    if (!index.isEmpty())
        table->setIndexName(index);
    return table;
}

DataSource* TAllData::makeSource(const char* name, Dataset* dataset)
{
    auto* source = new DataSource(dataset, this);
    source->setObjectName(QString::fromLatin1(name));
    return source;
}

void TAllData::openCursors()
{
    // The windows listen by now: the first move brings them into line.
    // The followers open first and stay empty until the aya cursor opens; its first move then
    // gives every follower the first aya's records and runs the handlers in their order.
    // LinkTable waits for the browser's first activation; the memory table and the query open
    // when a search needs them.
    for (Dataset* cursor : { static_cast<Dataset*>(InfoTable), static_cast<Dataset*>(QuraatTable),
             static_cast<Dataset*>(S_infoTable), static_cast<Dataset*>(PartsTbl),
             static_cast<Dataset*>(PartsTbl2), static_cast<Dataset*>(SoutTable),
             static_cast<Dataset*>(AyatIDTb), static_cast<Dataset*>(TblKasasTitle),
             static_cast<Dataset*>(TblKasasTitles2), static_cast<Dataset*>(TblKasas),
             static_cast<Dataset*>(TblKasas2), static_cast<Dataset*>(TblKasasRelations),
             static_cast<Dataset*>(TblAbout) })
        tryOpen(cursor);
    // Without the aya table there is no first move and the handlers are not called; the followers
    // opened above stay open, and the error is kept in m_openErrors.
    if (!tryOpen(QrTable))
        return;
    // An empty aya table gives no first move; the handlers still bring the windows into line.
    if (QrTable->isEmpty())
        QrTableAfterScroll();
}

// Reports failure by its result and keeps the message, so one broken table does not keep the next
// from opening. Only StoreError is handled; other exceptions go on to the caller.
bool TAllData::tryOpen(Dataset* cursor)
{
    try {
        cursor->open();
        return true;
    } catch (const StoreError& error) {
        const QString text = Dialogs::storeErrorText(error, true);
        // Cursors that share a file can fail with the same message, which is then kept once.
        if (!m_openErrors.contains(text))
            m_openErrors << text;
        return false;
    }
}

// Gives empty text for a null, closed or empty cursor, an absent field and a null value alike, so
// a caller cannot tell these from a field that holds empty text.
QString TAllData::fieldText(const Dataset* cursor, const QString& field)
{
    if (!cursor || !cursor->isOpen() || cursor->isEmpty())
        return {};
    // Looked up by index first, so that fieldByName() is asked only for a field the cursor has.
    const int index = cursor->fieldIndex(field);
    if (index < 0)
        return {};
    const QVariant v = cursor->value(index);
    if (v.isNull())
        return {};
    return cursor->fieldByName(field).asString();
}
