#include "TableTestSchemas.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A view's rows are read when something first needs them. Whatever a caller does, it must see
// what it would have seen had every view been read at once at each change: the same records,
// the same current record, the same signals and the same errors. Each case below runs twice
// over the same files, once reading every view after every step and once reading nothing
// until the end, and the two runs must tell the same story.

// Four ayas (id 3 has no notes and no pairs), notes by id, pairs by sura and aya filtered to
// positive story ids, and `plain`: the ayas again, unlinked, with nothing listening at first.
struct Cursors {
    explicit Cursors(const DataRoot& root)
    {
        setUp(aya, root, "aya", "Aya.DAT", "S_A");
        setUp(notes, root, "notes", "Notes.DAT", "id");
        setUp(pairs, root, "pairs", "Pairs.DAT", "S_A");
        setUp(plain, root, "plain", "Aya.DAT", "S_A");
        pairs.setFilter("StoryId > 0");
        pairs.setFiltered(true);
        src.setDataset(&aya);
        notes.setMasterSource(&src, "id");
        pairs.setMasterSource(&src, "Sura;Aya");
        for (Table* t : { &aya, &notes, &pairs })
            listen(t);
        // A control on the aya cursor reads its field whenever it is told of a move.
        QObject::connect(&link, &DataLink::recordChanged,
            [this] { heard << "link:" + link.field().asString(); });
        link.setDataSource(&src);
        link.setFieldName("Name");
    }

    void setUp(Table& t, const DataRoot& root, const char* name, const char* file, const char* index)
    {
        t.setObjectName(QString::fromLatin1(name));
        t.setFolder(root.dataDir());
        t.setTableName(QString::fromLatin1(file));
        t.setIndexName(QString::fromLatin1(index));
    }

    // Only names: a listener that read here would read every view at once in both runs.
    void listen(Table* t)
    {
        QObject::connect(t, &Dataset::afterScroll, [this, t] { heard << t->objectName() + ":moved"; });
        QObject::connect(t, &Dataset::dataChanged, [this, t] { heard << t->objectName() + ":changed"; });
    }

    std::vector<Table*> all() { return { &aya, &notes, &pairs, &plain }; }

    void readEveryView()
    {
        for (Table* t : all()) {
            if (t->isOpen())
                t->recordCount();
        }
    }

    QStringList shown()
    {
        QStringList lines;
        for (Table* t : all()) {
            if (!t->isOpen()) {
                lines << t->objectName() + " closed";
                continue;
            }
            QStringList rows;
            for (int r = 0; r < t->recordCount(); ++r) {
                QStringList values;
                for (int f = 0; f < t->fieldCount(); ++f)
                    values << t->valueAt(r, f).toString();
                rows << values.join(u',');
            }
            lines << QStringLiteral("%1 count %2 recNo %3 eof %4 bof %5 current [%6] rows %7")
                         .arg(t->objectName())
                         .arg(t->recordCount())
                         .arg(t->recNo())
                         .arg(t->eof())
                         .arg(t->bof())
                         .arg(t->value(0).toString())
                         .arg(rows.join(u'|'));
        }
        return lines;
    }

    QStringList heard; // first made, last gone: the tables tell of their closing
    Table aya, notes, pairs, plain;
    DataSource src;
    DataLink link;
};

using Step = std::function<void(Cursors&)>;

void openAll(Cursors& c)
{
    c.notes.open();
    c.pairs.open();
    c.aya.open();
}

// `heard` is something both runs must tell, whatever else they tell alike.
const struct {
    const char* name;
    std::vector<Step> steps;
    const char* heard;
} cases[] = {
    { "moves by number, by step and past the ends",
        { openAll, [](Cursors& c) { c.aya.setRecNo(3); }, [](Cursors& c) { c.aya.next(); },
            [](Cursors& c) { c.aya.next(); }, [](Cursors& c) { c.aya.prior(); },
            [](Cursors& c) { c.aya.setRecNo(9); }, [](Cursors& c) { c.aya.setRecNo(2); },
            [](Cursors& c) { c.aya.first(); }, [](Cursors& c) { c.aya.prior(); } },
        "link:B" },
    // The details keep the aya they were moved to, though the master has closed since.
    { "the master moves and closes before its details are read",
        { openAll, [](Cursors& c) { c.aya.setRecNo(2); }, [](Cursors& c) { c.aya.close(); } },
        "aya:changed" },
    { "a detail searched, walked and scanned before it was read",
        { openAll, [](Cursors& c) { c.aya.next(); },
            [](Cursors& c) { c.heard << QString::number(c.notes.findKey({ 2 })); },
            [](Cursors& c) { c.notes.last(); },
            [](Cursors& c) {
                c.notes.scanText({ c.notes.fieldIndex(u"Note") }, [&](int row, const QByteArrayView* texts) {
                    c.heard << QString::number(row) + u'=' + QString::fromUtf8(texts[0]);
                    return true;
                });
            },
            [](Cursors& c) { c.heard << QString::number(c.pairs.locate("Title", { "eight" })); },
            [](Cursors& c) { c.aya.next(); } },
        "1=n2a" },
    { "index, filter and range changes on a cursor nobody listens to, then a listener",
        { [](Cursors& c) { c.plain.open(); }, [](Cursors& c) { c.plain.setRecNo(3); },
            [](Cursors& c) { c.plain.setIndexName("Name"); },
            [](Cursors& c) { c.plain.setFilter("Sura > 1"); }, [](Cursors& c) { c.plain.setFiltered(true); },
            [](Cursors& c) { c.listen(&c.plain); }, [](Cursors& c) { c.plain.setFiltered(false); },
            [](Cursors& c) { c.plain.setRecNo(4); },
            [](Cursors& c) { c.heard << QString::number(c.plain.locate("Aya", { "2" })); },
            [](Cursors& c) { c.plain.setIndexName("S_A"); },
            [](Cursors& c) {
                c.plain.setRange({ 1, 2 }, { 2, 1 });
            },
            [](Cursors& c) { c.plain.next(); } },
        "plain:moved" },
    { "a cursor heard only by its handler opens on its first record",
        { [](Cursors& c) { c.listen(&c.plain); }, [](Cursors& c) { c.plain.open(); },
            [](Cursors& c) { c.plain.last(); } },
        "plain:changed plain:moved plain:moved" },
    { "empty views: by filter, and an aya without details",
        { [](Cursors& c) { c.plain.setFilter("Sura > 5"); }, [](Cursors& c) { c.plain.setFiltered(true); },
            [](Cursors& c) { c.listen(&c.plain); }, [](Cursors& c) { c.plain.open(); },
            [](Cursors& c) { c.plain.setRecNo(2); }, [](Cursors& c) { c.plain.first(); }, openAll,
            [](Cursors& c) { c.aya.setRecNo(3); } },
        "plain:changed notes:changed" },
    { "errors are the same and leave the same state",
        { openAll, [](Cursors& c) { c.aya.next(); },
            [](Cursors& c) {
                c.notes.findKey({ 1, 2 });
            },
            [](Cursors& c) { c.pairs.locate("Nope", { 1 }); }, [](Cursors& c) { c.plain.next(); },
            [](Cursors& c) { c.plain.open(); }, [](Cursors& c) { c.plain.setIndexName("Nope"); },
            [](Cursors& c) { c.aya.setRecNo(4); } },
        "error: " },
};

TEST(DeferredView, ReadingAViewLateShowsWhatReadingItAtOnceShows)
{
    DataRoot root;
    root.table("data", ayaSchema())
        .rows({ { 1, 1, 1, "A" }, { 2, 1, 2, "A" }, { 3, 1, 3, "B" }, { 4, 2, 1, "B" } });
    root.table("data", noteSchema())
        .rows({ { 2, 30, "n2c" }, { 1, 10, "n1" }, { 2, 10, "n2a" }, { 4, 1, "n4" }, { 2, 20, "n2b" } });
    root.table("data", pairSchema())
        .rows({ { QVariant(), 0, 1, 1, "zero" }, { QVariant(), 7, 1, 1, "seven" },
            { QVariant(), -2, 1, 2, "negative" }, { QVariant(), 8, 1, 2, "eight" },
            { QVariant(), 9, 2, 1, "nine" } });

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto atOnce = std::make_unique<Cursors>(root);
        auto late = std::make_unique<Cursors>(root);
        for (Cursors* run : { atOnce.get(), late.get() }) {
            for (const Step& step : c.steps) {
                try {
                    step(*run);
                } catch (const StoreError& e) {
                    run->heard << QStringLiteral("error: ") + QString::fromUtf8(e.what());
                }
                if (run == atOnce.get())
                    run->readEveryView();
            }
        }
        EXPECT_EQ(late->heard, atOnce->heard);
        EXPECT_EQ(late->shown(), atOnce->shown());
        EXPECT_TRUE(atOnce->heard.join(u' ').contains(QString::fromLatin1(c.heard)))
            << atOnce->heard.join(u' ').toStdString();
    }
}

} // namespace
