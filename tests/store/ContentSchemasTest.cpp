/*
 * Checks the declared table schemas by using them on real files and on one in-memory table. Most
 * cases write rows through a DataRoot, open the tables with openTable and read the fields back.
 * Where one table follows another, the aya table is opened first, and the dependent table gets its
 * master source before it is opened itself, so its rows are already limited to the current aya
 * when they are read.
 */
#include "store/ContentSchemas.h"
#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableFile.h"
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <gtest/gtest.h>

namespace {

// Sets the folder, name, schema and index before open(), which works from them. The schema is
// looked up by the name as given, so a caller that passes "alayat.dat" also relies on
// contentSchema ignoring case. The returned pointer is the caller's own table, which must outlive
// any DataSource made on it.
Table* openTable(Table& t, const QString& folder, const QString& file, const QString& index = {})
{
    t.setFolder(folder);
    t.setTableName(file);
    t.setSchema(contentSchema(file));
    t.setIndexName(index);
    t.open();
    return &t;
}

} // namespace

TEST(ContentSchemas, EveryTableIsDeclaredOnceAndCreatesACheckedFile)
{
    // The two lists are compared whole, order included, so a table added, dropped, repeated or
    // moved in contentSchemas() fails here until this list is changed with it.
    const QStringList expected { "AlAyat.DAT", "Sour.DAT", "AlAyatID.DAT", "Parts Number.DAT", "Quraat.DAT",
        "InfoLink.DAT", "Links.DAT", "SourInfo.DAT", "Kasas.DAT", "KasasAyaLink.DAT", "KasasRelations.DAT",
        "Tovanel.DAT", "ResultsTb", "QrRead.DAT", "MRead.DAT", "TFSSEER.DAT", "TfsseerCollect.DAT",
        "QBooks.DAT", "NewBooks.DAT", "Moqdemat.DAT", "Translation.DAT", "TranslationInfo.DAT",
        "Mushaf.DAT" };
    QStringList names;
    for (const TableSchema& s : contentSchemas())
        names << s.fileName();
    EXPECT_EQ(names, expected);

    DataRoot root;
    // Each schema is checked against a file it has just created. A failed check is recorded with
    // the table's name and the loop goes on to the next one.
    for (const TableSchema& s : contentSchemas()) {
        const QString path = root.dataDir() + u'/' + s.fileName();
        TableFile::create(path, s);
        EXPECT_NO_THROW(TableFile::check(path, s)) << s.fileName().toStdString();
    }
    EXPECT_EQ(contentSchema(u"InfoLink.DAT").fields().size(), 29);
    // Positions count from 0, so this pins the sixteenth of the 29 fields; inserting a field
    // before it would fail here.
    EXPECT_EQ(contentSchema(u"InfoLink.DAT").fields()[15].name, "Had_");
    EXPECT_EQ(contentSchema(u"MRead.DAT").fields().last().name, "LineNum");
    EXPECT_EQ(contentSchema(u"KasasRelations.DAT").fields().size(), 6);
    EXPECT_EQ(contentSchema(u"Parts Number.DAT").tableName(), "Parts Number");
    const IndexDef* order = contentSchema(u"QrRead.DAT").index(u"order");
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->fields, (QStringList { "Keraa Title", "Soura", "AyaNum" }));
    EXPECT_TRUE(contentSchema(u"Sour.DAT").index(u"SouraName")->unique);
    EXPECT_TRUE(contentSchema(u"Moqdemat.DAT").indexes().first().primary);

    struct Folder {
        const char* file;
        ContentFolder folder;
    };
    // The letter case differs from the declared names on purpose: the folder must be found
    // whatever the spelling.
    const Folder folders[] = { { "qrread.dat", ContentFolder::SoundFolder },
        { "MREAD.DAT", ContentFolder::PoemFolder }, { "Tfsseer.dat", ContentFolder::TafseerFolder },
        { "resultstb", ContentFolder::Memory }, { "links.DAT", ContentFolder::DataDir } };
    for (const Folder& f : folders)
        EXPECT_EQ(contentFolder(QString::fromLatin1(f.file)), f.folder) << f.file;
    // An unknown name throws, so a misspelt table cannot pass for one with an empty schema.
    EXPECT_THROW(contentSchema(u"Nothing.DAT"), StoreError);
}

TEST(ContentSchemas, LinksIdMayBeStoredAsFloat)
{
    DataRoot root;
    TableSchema floatLinks = contentSchema(u"Links.DAT");
    QList<FieldDef> fields = floatLinks.fields();
    // Only the type of the first field changes; the other fields and the indexes stay as declared.
    // The table is opened below with the declared schema, so opening must accept the float column,
    // and the master's ID 5 must match the stored 5.0.
    fields[0].type = FieldType::Float;
    root.table("data", TableSchema("Links.DAT", fields, floatLinks.indexes()))
        .rows({ { 5.0, 3, 4, 1, "explained" } });
    root.table("AlAyat.DAT").rows({ { 5, 5, 1, "الفاتحة" } });
    Table aya, links;
    openTable(aya, root.dataDir(), "AlAyat.DAT", "S_A");
    DataSource src(&aya);
    links.setMasterSource(&src, "ID");
    openTable(links, root.dataDir(), "Links.DAT", "id");
    EXPECT_EQ(links.fieldByName(u"Lstart").asInteger(), 3);
    EXPECT_EQ(links.fieldByName(u"explains").asString(), "explained");
}

// The names are spelled in several ways by the code that uses them; all reach the same thing.
TEST(ContentSchemas, NamesAreMatchedWithoutRegardToCase)
{
    DataRoot root;
    root.table("AlAyat.DAT")
        .rows({
            // id, AyaNum, SouraNum, SouraName, Ayat, Ayatforsrch, SouraName2, FName, B_Pos,
            // E_Pos, AyatCount, ForReverse
            { 1, 1, 1, "الفاتحة", "a11", "", "", "", 0, 0, 7, 2 },
            { 2, 2, 1, "الفاتحة", "a12", "", "", "", 0, 0, 7, 2 },
            { 3, 1, 2, "البقرة", "a21", "", "", "", 0, 0, 286, 1 },
        });
    // Both rows belong to aya 2. Sorted by their start they would come as 1, 7, so reading 7 first
    // below shows that the stored order is kept.
    root.table("Links.DAT").rows({ { 2, 7, 3, 1, "x" }, { 2, 1, 2, 2, "y" } });
    root.table("sound/11", "QrRead.DAT").rows({ { QVariant(), 1, "s", 2, "k", 10, 20, "f.mp3" } });
    // The folders below are relative, so the root must be the current directory for as long as the
    // tables are in use.
    ScopedCurrentDir here(root.path());

    Table aya, links, sound;
    openTable(aya, ".\\Data", "alayat.dat", "s_a");
    DataSource src(&aya);
    links.setMasterSource(&src, "ID");
    openTable(links, ".\\data", "LINKS.DAT", "Id");
    sound.setMasterSource(&src, "souranum;AyaNum");
    openTable(sound, ".\\sound\\11", "QrRead.dat", "SOURAAYANUM");

    aya.setIndexName("Ac_N");
    // The index reports its declared spelling, not the one it was asked for.
    EXPECT_EQ(aya.indexName(), "AC_N");
    aya.first();
    EXPECT_EQ(aya.fieldByName(u"ayat").asString(), "a21");
    aya.setIndexName("Souraname");
    EXPECT_EQ(aya.indexName(), "SouraName");
    aya.setIndexName("S_A");
    // The strings "1" and "2" must match integer fields. The check is fatal because the linked
    // tables read below follow this row.
    ASSERT_TRUE(aya.locate("souranum;ayanum", { "1", "2" }));
    for (const char* name : { "ID", "id", "Id" })
        EXPECT_EQ(aya.fieldByName(QString::fromLatin1(name)).asInteger(), 2) << name;
    EXPECT_EQ(links.recordCount(), 2);
    EXPECT_EQ(links.fieldByName(u"Lstart").asInteger(), 7); // stored order within the aya
    EXPECT_EQ(links.fieldByName(u"LStart").asInteger(), 7);
    EXPECT_EQ(sound.fieldByName(u"filename").asString(), "f.mp3");
}

TEST(ContentSchemas, StoryLinksHideZeroAndNegativeStoryIds)
{
    DataRoot root;
    root.table("AlAyat.DAT").rows({ { 1, 1, 1 }, { 2, 2, 1 } });
    for (const char* file : { "KasasAyaLink.DAT", "KasasRelations.DAT" }) {
        root.table(QString::fromLatin1(file))
            .rows({ { QVariant(), 0, 0, 1, 1 }, { QVariant(), 4, 0, 1, 1 }, { QVariant(), -3, 0, 1, 1 },
                { QVariant(), 2, 0, 1, 1 }, { QVariant(), 0, 0, 1, 2 } });
    }
    Table aya;
    openTable(aya, root.dataDir(), "AlAyat.DAT", "S_A");
    DataSource src(&aya);
    for (const char* file : { "KasasAyaLink.DAT", "KasasRelations.DAT" }) {
        Table stories;
        // The filter and the master link work together: of the ids 0, 4, -3 and 2 on aya 1, the
        // filter leaves 4 and 2, still in stored order.
        stories.setFilter("KasasId > 0");
        stories.setFiltered(true);
        stories.setMasterSource(&src, "SouraNum;AyaNum");
        openTable(stories, root.dataDir(), QString::fromLatin1(file), "S_A");
        QStringList ids;
        for (int r = 0; r < stories.recordCount(); ++r)
            ids << stories.valueAt(r, u"KasasId").toString();
        EXPECT_EQ(ids, (QStringList { "4", "2" })) << file;
        aya.next(); // aya 2 holds only a story id of 0
        EXPECT_TRUE(stories.isEmpty()) << file;
        // Both passes share the aya table, so it goes back to aya 1 before the second file is
        // opened.
        aya.first();
    }
}

TEST(ContentSchemas, ResultsTableCutsTextToItsSize)
{
    MemoryTable results;
    results.createTable(contentSchema(u"ResultsTb"));
    results.open();
    // The text has 150 letters and the field holds 100, so the append must cut it without failing.
    results.append({ "أحكام", 12, QString(150, u'ب') });
    EXPECT_EQ(results.fieldByName(u"text").asString().size(), 100);
    results.setIndexName("Itemname");
    EXPECT_EQ(results.fieldByName(u"ID").asInteger(), 12);
}
