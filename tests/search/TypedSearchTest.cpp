/*
 * Runs the typed search over a small data set written to a temporary data root and checks the rows
 * it leaves in a shared in-memory results table. The fixture links four content tables to an aya
 * cursor, and a search has to unhook them, walk them in a fixed order (readings, marked words,
 * sura info, then InfoLink) and hook them up again. Tests use the hooks to stop the search, throw
 * or start a second one in the middle of a walk, then check which rows were kept and where the
 * tables stand. The last test drives the same search through the command line and checks its
 * output and exit codes.
 */
#include "search/TypedSearch.h"
#include "search/TypedKinds.h"

#include "cli/CliCommands.h"
#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Table.h"
#include "store/ContentSchemas.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Puts one blank at each end of the text. The Quraat and InfoLink texts below are stored this way,
// while the Links and SourInfo texts are stored without the blanks, so the searches meet both
// shapes.
QString copyOf(const char* s) { return u' ' + u8(s) + u' '; }

// Two suras of three ayas (ids 1-3 and 4-6) with linked content, and the cursors the data
// module would have: the four tables follow the aya cursor, which stands on aya id 5.
class TypedSearchFixture : public testing::Test {
protected:
    // The expected ids and counts in the tests all follow from these rows. Searched approximately
    // for قال with every box ticked, they give 27 hits, so a changed text or an added row shifts
    // totals in several tests.
    void SetUp() override
    {
        QList<QVariantList> ayas;
        for (int id = 1; id <= 6; ++id) {
            const int sura = id <= 3 ? 1 : 2;
            // The second value is the aya's number within its sura, so id 5 becomes aya 2 of sura
            // 2. The command line test relies on this when it expects id 6 to print as 2:3.
            ayas << QVariantList { id, sura == 1 ? id : id - 3, sura,
                sura == 1 ? u8("الفاتحة") : u8("البقرة"), u8(" نص "), u8(" نص ") };
        }
        root.table(u8("AlAyat.DAT")).rows(ayas);
        root.table(u8("AlAyatID.DAT"))
            .rows(QList<QVariantList> { { 1, u8("الفاتحة"), 1, 3 }, { 2, u8("البقرة"), 4, 6 } });
        // Three of the four records hold قال, but only id 6 has it as a word of its own; ids 1 and
        // 5 carry a prefixed letter. That difference is what separates exact from approximate
        // matching. Ids 3 and 4 have no record.
        root.table(u8("Quraat.DAT"))
            .rows(QList<QVariantList> { { 1.0, copyOf("قرأ حمزة فقال") }, { 2.0, copyOf("لا شيء") },
                { 5.0, copyOf("وقال الكسائي") }, { 6.0, copyOf("قال نافع") } });
        QList<QVariantList> marked;
        for (int id = 1; id <= 6; ++id) {
            // The first and third marked words of each aya contain قال and the second does not, so
            // a full walk reads 18 records and finds 12. The second value, 0, 4 or 8, is the
            // LStart by which the first record of an aya is recognised later.
            marked << QVariantList { id, 0, 3, 1, u8("معنى قال الأول") };
            marked << QVariantList { id, 4, 3, 2, u8("وجه آخر بلا كلمة") };
            marked << QVariantList { id, 8, 3, 3, u8("قراءة قال الثانية") };
        }
        root.table(u8("Links.DAT")).rows(marked);
        // The first text matches for both suras, the last one only for الفاتحة. There the colon
        // before قال cuts the sentence, so the line built from it starts at the bracket.
        root.table(u8("SourInfo.DAT"))
            .rows(QList<QVariantList> { { u8("الفاتحة"), 1, u8("سورة قال فيها"), {}, {}, u8("أغراض: قال") },
                { u8("البقرة"), 2, u8("سورة طويلة قال"), {}, {}, u8("لا شيء") } });
        QList<QVariantMap> info;
        for (int id = 1; id <= 6; ++id) {
            QVariantMap row { { u8("id"), double(id) } };
            row.insert(u8("Had"), copyOf("حديث قال فيه"));
            // Only odd ids match here, giving 1, 3 and 5, while the text above matches for all six
            // and the one below for none.
            row.insert(u8("Dorra"), copyOf(id % 2 ? "بيت قال" : "بيت آخر"));
            row.insert(u8("Erab"), copyOf("فعل ماض"));
            info << row;
        }
        root.table(u8("InfoLink.DAT")).rows(info);

        // Despite its name this only sets a table up. The master links are set first and the
        // tables are opened afterwards.
        auto open = [&](const char* file, const char* index) {
            auto t = std::make_unique<Table>();
            t->setFolder(root.dataDir());
            t->setTableName(u8(file));
            t->setSchema(contentSchema(u8(file)));
            t->setIndexName(u8(index));
            return t;
        };
        ayaCursor = open("AlAyat.DAT", "S_A");
        quraat = open("Quraat.DAT", "Id");
        links = open("Links.DAT", "id");
        sourInfo = open("SourInfo.DAT", "SouraName");
        infoLink = open("InfoLink.DAT", "id");
        ayatId = open("AlAyatID.DAT", "");
        ayaSource = std::make_unique<DataSource>(ayaCursor.get());
        infoLink->setMasterSource(ayaSource.get(), u8("ID"));
        quraat->setMasterSource(ayaSource.get(), u8("ID"));
        sourInfo->setMasterSource(ayaSource.get(), u8("SouraName"));
        links->setMasterSource(ayaSource.get(), u8("ID"));
        for (Table* t : { infoLink.get(), quraat.get(), sourInfo.get(), links.get(), ayatId.get() })
            t->open();
        ayaCursor->open();
        // Moving the aya cursor makes the linked tables follow it to id 5, which lies in sura 2.
        // This is the position every search has to restore.
        ASSERT_TRUE(ayaCursor->locate(u8("id"), { 5 }));
        // Leaves links on its second record, LStart 4, so that the later check for LStart 0 shows
        // the search put the table on the first record of the aya.
        links->next(); // somewhere other than the first record
    }

    TypedSearchTables tables()
    {
        // Filled by position, so the order must match the members of TypedSearchTables.
        return { quraat.get(), links.get(), sourInfo.get(), infoLink.get(), ayatId.get(), &results };
    }

    TypedSearchOptions options(const char* term, QStringList boxes = TypedKinds::checkBoxes())
    {
        TypedSearchOptions o;
        o.term = u8(term);
        o.checkBoxes = boxes;
        return o;
    }

    struct Row {
        QString item;
        int id;
        QString text;
        bool operator==(const Row& o) const { return item == o.item && id == o.id && text == o.text; }
    };
    // Reads the results in whatever order the table's current index gives, which after a search is
    // by item name. The list is a copy and stays valid when a later search refills the table.
    QList<Row> rows()
    {
        QList<Row> out;
        for (int r = 0; r < results.recordCount(); ++r)
            out << Row { results.valueAt(r, u"itemname").toString(), results.valueAt(r, u"id").toInt(),
                results.valueAt(r, u"text").toString() };
        return out;
    }
    // Keeps row order and duplicates: an aya with two matching marked words appears twice.
    QList<int> idsOf(const QString& item)
    {
        QList<int> ids;
        for (const Row& r : rows())
            if (r.item == item)
                ids << r.id;
        return ids;
    }

    // The four tables follow the aya cursor again, each on its first record of the aya.
    void expectBackOnCurrentAya()
    {
        struct Expect {
            Table* table;
            const char* fields;
            int count;
            const char* key;
            QVariant value;
        };
        // The counts come from the stored rows for aya 5: one reading, three marked words, the
        // single record of its sura and one InfoLink record. A range or filter left over from a
        // walk would change them. SourInfo is linked by sura name, so its key is sura 2, not 5.
        const Expect expects[] = { { quraat.get(), "ID", 1, "Id", 5 }, { links.get(), "ID", 3, "id", 5 },
            { sourInfo.get(), "SouraName", 1, "SouraNum", 2 }, { infoLink.get(), "ID", 1, "id", 5 } };
        for (const Expect& e : expects) {
            SCOPED_TRACE(e.table->tableName().toStdString());
            ASSERT_TRUE(e.table->isOpen());
            EXPECT_EQ(e.table->masterSource(), ayaSource.get());
            EXPECT_EQ(e.table->masterFields(), u8(e.fields));
            EXPECT_FALSE(e.table->hasRange());
            EXPECT_FALSE(e.table->isFiltered());
            EXPECT_EQ(e.table->recordCount(), e.count);
            EXPECT_EQ(e.table->recNo(), 1);
            EXPECT_EQ(e.table->fieldByName(u8(e.key)).asInteger(), e.value.toInt());
        }
        // The first of the aya's marked words, whatever record the table was on before.
        EXPECT_EQ(links->fieldByName(u"LStart").asInteger(), 0);
    }

    // Declared first and therefore destroyed last, after the tables that were opened in its
    // folder.
    DataRoot root;
    std::unique_ptr<Table> ayaCursor, quraat, links, sourInfo, infoLink, ayatId;
    std::unique_ptr<DataSource> ayaSource;
    MemoryTable results;
};

// Item names as they appear in the results. Rows are matched by plain string equality, so the
// stretching strokes inside some names are part of the value and must stay exactly as they are.
const QString kReadings = u8("تفصيل القراءات");
const QString kMeanings = u8("القراءات والمعاني");
const QString kSuraInfo = u8("معلومات السورة");
const QString kSuraAims = u8("أغراض السورة");
const QString kHadith = u8("الأحاديث ذات الصـــلة");
const QString kDorra = u8("الــــــــــــــــــــــــــدرة");

TEST(TypedKinds, CaptionsAndItemNames)
{
    const QList<TypedKind>& kinds = TypedKinds::all();
    ASSERT_EQ(kinds.size(), 15);
    EXPECT_EQ(TypedKinds::tableFiles(),
        QStringList({ u8("Quraat.DAT"), u8("Links.DAT"), u8("SourInfo.DAT"), u8("InfoLink.DAT") }));
    // One more box than there are kinds, because PCheck10 and PCheck11 lead to the same kind.
    EXPECT_EQ(TypedKinds::checkBoxes().size(), 16);
    EXPECT_EQ(TypedKinds::indexOfCheckBox(u8("PCheck10")), TypedKinds::indexOfCheckBox(u8("PCheck11")));
    EXPECT_EQ(TypedKinds::indexOfCheckBox(u8("PCheck7")), -1);
    const TypedKind& benefits = kinds[TypedKinds::indexOfCheckBox(u8("PCheck6"))];
    EXPECT_EQ(benefits.itemName, u8("فوائـــــــــــــــــــــــــد ")); // the trailing blank stays
    EXPECT_EQ(benefits.field, u8("Fawaed"));
    for (const TypedKind& kind : kinds) {
        const TableSchema& schema = contentSchema(kind.tableFile);
        EXPECT_NE(schema.field(kind.field), nullptr) << kind.field.toStdString();
        EXPECT_NE(schema.field(kind.idField), nullptr) << kind.idField.toStdString();
        EXPECT_LE(kind.itemName.size(), 40); // the width of itemname in the results
    }
    // Both lists are sorted first, so the panel may show the boxes in its own order but must
    // neither drop, add nor repeat one.
    QStringList panel = TypedKinds::panelOrder();
    QStringList all = TypedKinds::checkBoxes();
    panel.sort();
    all.sort();
    EXPECT_EQ(panel, all);
}

TEST_F(TypedSearchFixture, RowsGroupedByItemNameInWalkOrder)
{
    TypedSearch search(tables());
    const TypedSearchResult r = search.run(options("قال"));
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.rows, results.recordCount());
    EXPECT_EQ(results.indexName(), u8("Itemname"));

    const QList<Row> all = rows();
    // Compares neighbours by character code, not by the rules of a language. Equal names are
    // allowed, since rows of one kind stand together in the order the walk found them.
    for (int i = 1; i < all.size(); ++i)
        EXPECT_LE(QString::compare(all[i - 1].item, all[i].item), 0) << i;
    EXPECT_EQ(idsOf(kReadings), QList<int>({ 1, 5, 6 }));
    // Two hits in three marked words of each aya, in the stored order of the aya.
    EXPECT_EQ(idsOf(kMeanings), QList<int>({ 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6 }));
    // ب (U+0628) sorts before ف (U+0641), so sura 2 is walked before sura 1.
    EXPECT_EQ(idsOf(kSuraInfo), QList<int>({ 2, 1 })); // by SouraName: البقرة first
    EXPECT_EQ(idsOf(kSuraAims), QList<int>({ 1 }));
    EXPECT_EQ(idsOf(kHadith), QList<int>({ 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(idsOf(kDorra), QList<int>({ 1, 3, 5 }));
    EXPECT_TRUE(idsOf(u8("الإعــــــــــــــــــــــراب")).isEmpty());
    // The sum is 27. Comparing it with the whole table shows that no kind other than those checked
    // above added rows.
    EXPECT_EQ(all.size(), 3 + 12 + 2 + 1 + 6 + 3);
    // The match ends the text, so nothing stands between the closing bracket and the dots but two
    // blanks.
    EXPECT_TRUE(all.contains(Row { kReadings, 1, u8("قرأ حمزة [ فقال ]  ... ") }));
    EXPECT_TRUE(all.contains(Row { kSuraAims, 1, u8(" [ قال ]  ... ") }));
    EXPECT_EQ(results.recNo(), 1);
    expectBackOnCurrentAya();
}

// The lines are built on helper threads from batches of records; however the records are
// batched, the rows, their order and the characters counted are those of a search that builds
// every line on its own thread.
TEST_F(TypedSearchFixture, RowsTheSameWhateverTheLineBatches)
{
    const std::pair<const char*, bool> terms[] = { { "قال", false }, { "قال", true }, { "بيت", false },
        { "سورة", true } };
    for (const auto& [term, exact] : terms) {
        SCOPED_TRACE(std::string(term) + (exact ? " exact" : ""));
        TypedSearchOptions o = options(term);
        o.exact = exact;
        TypedSearchHooks together;
        // The largest possible limit gives the reference run; the runs below use the other
        // extreme, zero.
        together.lineBatchBytes = std::numeric_limits<qsizetype>::max();
        const TypedSearchResult one = TypedSearch(tables(), together).run(o);
        // Taken before the next run, because all the searches here write to the same results
        // table.
        const QList<Row> expected = rows();
        // Without this, a search that found nothing would make the comparisons below pass without
        // testing anything.
        ASSERT_FALSE(expected.isEmpty());
        for (const int sliceMs : { 0, 1000 }) {
            TypedSearchHooks apart;
            apart.lineBatchBytes = 0;
            apart.eventSliceMs = sliceMs;
            apart.processEvents = [] {};
            const TypedSearchResult each = TypedSearch(tables(), apart).run(o);
            EXPECT_EQ(rows(), expected) << "slice " << sliceMs;
            EXPECT_EQ(each.rows, one.rows);
            EXPECT_EQ(each.searchedChars, one.searchedChars);
            EXPECT_TRUE(each.error.isEmpty()) << each.error.toStdString();
        }
    }
}

TEST_F(TypedSearchFixture, ExactMatchesWholeWordsOnly)
{
    TypedSearch search(tables());
    TypedSearchOptions o = options("قال", { u8("PCheck1") });
    o.exact = true;
    // The same object runs twice. The second run must replace the rows of the first: had it added
    // to them, id 6 would be listed twice.
    search.run(o);
    EXPECT_EQ(idsOf(kReadings), QList<int>({ 6 })); // not فقال, not وقال
    o.exact = false;
    search.run(o);
    EXPECT_EQ(idsOf(kReadings), QList<int>({ 1, 5, 6 }));
}

TEST_F(TypedSearchFixture, EitherReadingsBoxGivesOneSetOfRows)
{
    TypedSearch search(tables());
    QList<QList<Row>> sets;
    for (const QStringList& boxes : { QStringList { u8("PCheck10") }, QStringList { u8("PCheck11") },
             QStringList { u8("PCheck10"), u8("PCheck11") } }) {
        search.run(options("قال", boxes));
        sets << rows();
    }
    // Six ayas with two matching words each. If the third set walked the table once per ticked
    // box, it would hold 24 rows and differ from the first.
    EXPECT_EQ(sets[0].size(), 12);
    EXPECT_EQ(sets[0], sets[1]);
    EXPECT_EQ(sets[0], sets[2]);
    for (const Row& r : sets[2])
        EXPECT_EQ(r.item, kMeanings);
}

TEST_F(TypedSearchFixture, OneSuraAndAnEmptySuraBox)
{
    TypedSearch search(tables());
    TypedSearchOptions o = options("قال");
    o.oneSura = true;
    o.suraName = u8("الفاتحة");
    search.run(o);
    EXPECT_EQ(idsOf(kReadings), QList<int>({ 1 }));
    EXPECT_EQ(idsOf(kMeanings), QList<int>({ 1, 1, 2, 2, 3, 3 }));
    EXPECT_EQ(idsOf(kSuraInfo), QList<int>({ 1 }));
    EXPECT_EQ(idsOf(kHadith), QList<int>({ 1, 2, 3 }));
    expectBackOnCurrentAya();

    // A name of blanks only counts as no sura chosen, even with oneSura still set, so the total is
    // that of the search over everything.
    o.suraName = u8("  ");
    search.run(o);
    const int oneSuraBoxEmpty = results.recordCount();
    search.run(options("قال"));
    EXPECT_EQ(oneSuraBoxEmpty, results.recordCount());
    EXPECT_EQ(oneSuraBoxEmpty, 27);

    // This name is not in AlAyatID.DAT. The search must report an error, not an ordinary result
    // without hits, and still leave the tables linked.
    o.suraName = u8("النساء");
    const TypedSearchResult unknown = search.run(o);
    EXPECT_FALSE(unknown.error.isEmpty());
    EXPECT_EQ(unknown.rows, 0);
    expectBackOnCurrentAya();
}

TEST_F(TypedSearchFixture, StopDuringLinksKeepsRowsAndSkipsTheRest)
{
    TypedSearchHooks hooks;
    // With a slice of zero the events hook is called for each record read, which lets the test
    // stop at an exact record.
    hooks.eventSliceMs = 0;
    int linkRecords = 0;
    bool infoHooked = false;
    // The hooks go into the constructor, so the lambda cannot name the search yet. It reads this
    // pointer, which is set before run is called.
    TypedSearch* running = nullptr;
    hooks.processEvents = [&] {
        // The links walk is the one that runs with the links' master link cut.
        if (links->isOpen() && links->masterSource() == nullptr && ++linkRecords == 5)
            running->requestStop();
    };
    hooks.beforeInfoLinkWalk = [&] { infoHooked = true; };
    TypedSearch search(tables(), hooks);
    running = &search;
    const TypedSearchResult r = search.run(options("قال"));
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(infoHooked);
    // The request is cleared by the time run returns, so it cannot stop the next search on the
    // same object.
    EXPECT_FALSE(search.stopRequested());
    EXPECT_EQ(idsOf(kReadings), QList<int>({ 1, 5, 6 }));
    // Five of the eighteen marked words were read: the first two ayas' hits but one.
    EXPECT_EQ(idsOf(kMeanings), QList<int>({ 1, 1, 2 }));
    EXPECT_TRUE(idsOf(kSuraInfo).isEmpty());
    EXPECT_TRUE(idsOf(kHadith).isEmpty());
    // Three readings from the walk already finished and three marked words from the one that was
    // cut short.
    EXPECT_EQ(r.rows, 6);
    expectBackOnCurrentAya();
}

TEST_F(TypedSearchFixture, TablesComeBackAfterAnErrorFromAHook)
{
    struct Case {
        const char* name;
        bool throwInEvents;
        bool throwBeforeInfo;
        int rows;
    };
    // The first case throws at the first event call of the links walk, when one matching word has
    // been read after the three readings. The second throws once the first three tables are done,
    // with 18 rows found.
    for (const Case& c : { Case { "events during the links walk", true, false, 3 + 1 },
             Case { "before the info walk", false, true, 3 + 12 + 2 + 1 } }) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        TypedSearchHooks hooks;
        hooks.eventSliceMs = 0;
        hooks.processEvents = [&] {
            if (c.throwInEvents && links->masterSource() == nullptr)
                throw std::runtime_error("a window event failed");
        };
        hooks.beforeInfoLinkWalk = [&] {
            calls << u8("before");
            if (c.throwBeforeInfo)
                throw std::runtime_error("the window failed");
        };
        hooks.afterInfoLinkWalk = [&] { calls << u8("after"); };
        hooks.busyPointer = [&](bool busy) { calls << (busy ? u8("busy") : u8("normal")); };
        TypedSearch search(tables(), hooks);
        const TypedSearchResult r = search.run(options("قال"));
        // The exception does not leave run; it comes back as the error text, and the rows found so
        // far are kept, indexed and counted.
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_EQ(results.indexName(), u8("Itemname"));
        EXPECT_FALSE(results.controlsDisabled());
        EXPECT_FALSE(search.isRunning());
        EXPECT_EQ(calls.first(), u8("busy"));
        EXPECT_EQ(calls.last(), u8("normal"));
        // The two hooks come as a pair. In the first case neither is called; in the second the
        // after hook still runs although the before hook threw.
        EXPECT_EQ(calls.contains(u8("before")), calls.contains(u8("after")));
        expectBackOnCurrentAya();
    }
}

TEST_F(TypedSearchFixture, InfoWalkRunsBetweenItsHooks)
{
    QStringList calls;
    TypedSearchHooks hooks;
    hooks.beforeInfoLinkWalk = [&] { calls << u8("before"); };
    hooks.afterInfoLinkWalk = [&] {
        // After the reset: the info table stands on the current aya again.
        calls << u8("after %1").arg(infoLink->fieldByName(u"id").asInteger());
    };
    TypedSearch search(tables(), hooks);
    // PCheck2 is an InfoLink kind, so the walk takes place. The 5 in the expected call shows that
    // the table is linked to the aya cursor again before the after hook runs.
    search.run(options("قال", { u8("PCheck2") }));
    EXPECT_EQ(calls, QStringList({ u8("before"), u8("after 5") }));
    // Nothing runs without an InfoLink kind ticked.
    calls.clear();
    search.run(options("قال", { u8("PCheck1") }));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TypedSearchFixture, StoredTextIsCutToAHundredCharacters)
{
    QString longText;
    // Thirty words of five characters, blank included, put the match near character 150. That is
    // past the 100 characters kept, yet short enough that the text before it is not replaced by
    // dots.
    for (int i = 0; i < 30; ++i)
        longText += u8("كلمة ");
    // The table is closed while the row is added to its file and opened again to read it.
    quraat->close();
    root.table(u8("Quraat.DAT")).row(QVariantList { 4.0, u' ' + longText + u8("قال نهاية ") });
    quraat->open();
    TypedSearch search(tables());
    search.run(options("قال", { u8("PCheck1") }));
    const QList<Row> all = rows();
    ASSERT_EQ(idsOf(kReadings), QList<int>({ 1, 4, 5, 6 }));
    const QString stored = all[1].text;
    EXPECT_EQ(stored.size(), 100);
    EXPECT_TRUE(stored.startsWith(u8("كلمة كلمة")));
    EXPECT_FALSE(stored.contains(u8("[ قال ]"))); // the match lies beyond the stored part
}

TEST_F(TypedSearchFixture, EmptyTermAndASecondStartDoNothing)
{
    TypedSearch search(tables());
    EXPECT_FALSE(search.run(options("   ")).started);
    // A term of blanks is refused before the results table is even created.
    EXPECT_FALSE(results.exists());

    TypedSearchHooks hooks;
    hooks.eventSliceMs = 0;
    TypedSearch* outer = nullptr;
    bool refused = false;
    hooks.processEvents = [&] {
        // Tries to start the same search from inside its own event hook. Once an attempt has been
        // refused the flag prevents further ones.
        if (!refused)
            refused = !outer->run(options("قال")).started;
    };
    TypedSearch reentrant(tables(), hooks);
    outer = &reentrant;
    EXPECT_TRUE(reentrant.run(options("قال")).started);
    EXPECT_TRUE(refused);
    // The full count shows that the refused start did not disturb the rows of the search already
    // running.
    EXPECT_EQ(results.recordCount(), 27);
}

TEST_F(TypedSearchFixture, CommandLinePrintsRowsInGridOrder)
{
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const int rc = runCli(
        { u8("typed-search"), root.path(), u8("--kinds"), u8("PCheck1,PCheck14"), u8("قال") }, out, err);
    out.flush();
    EXPECT_EQ(rc, 0) << errText.toStdString();
    const QStringList lines = outText.split(u'\n', Qt::SkipEmptyParts);
    // Three readings, two sura records and the closing count line.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], u8("تفصيل القراءات\t1:1\tقرأ حمزة [ فقال ]  ... "));
    // A sura record prints only its sura number, where a reading prints sura and aya. Sura 2 comes
    // first, as in the table's name order.
    EXPECT_TRUE(lines[3].startsWith(u8("معلومات السورة\t2\t")));
    EXPECT_EQ(lines[5], u8("5 results"));

    outText.clear();
    EXPECT_EQ(runCli({ u8("typed-search"), root.path(), u8("--exact"), u8("--sura"), u8("البقرة"),
                         u8("--kinds"), u8("PCheck1"), u8("قال") },
                  out, err),
        0);
    out.flush();
    EXPECT_EQ(outText, u8("تفصيل القراءات\t2:3\t [ قال ] نافع ... \n1 results\n"));

    EXPECT_EQ(runCli({ u8("typed-search"), root.path(), u8("--kinds"), u8("PCheck7"), u8("قال") }, out, err),
        2);

    // For scripts: the count, the JSON lines with the bracketed match, "--" before a term
    // that looks like an option, and 1 when nothing is found.
    struct Case {
        // The span start counts characters from zero: in the line, a blank, the bracket and
        // another blank come before the word, so it starts at 3. The length is 3 characters,
        // although the word takes six bytes in UTF-8. After the lone "--", "--exact" is a search
        // term, and it finds nothing.
        QStringList args;
        const char* out;
        int code;
    };
    const QStringList one { u8("typed-search"), root.path(), u8("--exact"), u8("--sura"), u8("البقرة"),
        u8("--kinds"), u8("PCheck1") };
    const Case cases[] = {
        { one + QStringList { u8("--count"), u8("قال") }, "1\n", 0 },
        { one + QStringList { u8("--json"), u8("قال") },
            "{\"id\":6,\"item\":\"تفصيل القراءات\",\"spans\":[{\"length\":3,\"start\":3}],"
            "\"text\":\" [ قال ] نافع ... \"}\n",
            0 },
        { one + QStringList { u8("--count"), u8("--"), u8("--exact") }, "0\n", 1 },
        { one + QStringList { u8("غائب") }, "0 results\n", 1 },
        { one + QStringList { u8("--json"), u8("--count"), u8("قال") }, "", 2 },
        { one + QStringList { u8("--") }, "", 2 },
    };
    for (const Case& c : cases) {
        outText.clear();
        const int rc = runCli(c.args, out, err);
        out.flush();
        EXPECT_EQ(rc, c.code) << c.args.join(u' ').toStdString();
        // Exit code 2 marks a wrong command line. For those cases only the code is checked, and
        // the empty text in the table is not compared.
        if (c.code != 2) {
            EXPECT_EQ(outText, u8(c.out)) << c.args.join(u' ').toStdString();
        }
    }
}

} // namespace
