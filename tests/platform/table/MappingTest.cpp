#include "TableTestSchemas.h"

#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The KiB of `path` resident in this process through its mappings: what a mapped file adds
// to the process's memory.
qint64 mappedKib(const QString& path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QString file = QFileInfo(path).canonicalFilePath();
    qint64 kib = 0;
    bool inFile = false;
    QTextStream in(&smaps);
    static const QRegularExpression mapping(
        QStringLiteral("^[0-9a-f]+-[0-9a-f]+ \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
    for (QString line; in.readLineInto(&line);) {
        const QRegularExpressionMatch header = mapping.match(line);
        if (header.hasMatch())
            inFile = header.captured(1) == file;
        else if (inFile && line.startsWith(QStringLiteral("Rss:")))
            kib += line.split(u' ', Qt::SkipEmptyParts).value(1).toLongLong();
    }
    return kib;
}

// Rows of about 2 KiB of text each: some 12 MiB of file, each row's text told apart.
QString longText(int id)
{
    return QStringLiteral("%1 ").arg(id) + QString(2000, QChar(char16_t(u'a' + id % 26)));
}

struct LongRoot {
    DataRoot root;
    QString path;
    static constexpr int rows = 6000;
    LongRoot()
    {
        QList<QVariantList> all;
        for (int id = 1; id <= rows; ++id)
            all << QVariantList { id, 1 + id / 300, id, QStringLiteral("n%1").arg(id), longText(id) };
        path = root.table("data", ayaSchema()).rows(all).path();
    }
};

// The most of the file seen mapped by a statement's calls of probe(x), every 100th call.
qint64 g_mostMapped = 0;
QString g_probedPath;
void probe(sqlite3_context* context, int, sqlite3_value**)
{
    static int calls = 0;
    if (++calls % 100 == 0)
        g_mostMapped = std::max(g_mostMapped, mappedKib(g_probedPath));
    sqlite3_result_int(context, 1);
}

} // namespace

// A walk or a query over every row of a file counts a few MiB of it in the process at any
// moment, and next to nothing once it ends; what the cursors read stays right. (Without the
// pages given back, the whole file stays counted, once for each connection.)
TEST(Mapping, WalkAndQueryGiveBackTheMappedPagesAsTheyRead)
{
    LongRoot fixture;
    const qint64 fileKib = QFileInfo(fixture.path).size() / 1024;
    ASSERT_GT(fileKib, 11000);
    // The walk gives pages back every 4 MiB of text; the tree's own pages and the neighbours
    // the kernel maps with a page come on top.
    const qint64 bound = 6 * 1024;
    // What stays after a read: the few pages the next read needs.
    const qint64 after = 512;

    Table table;
    table.setFolder(fixture.root.dataDir());
    table.setTableName("Aya.DAT");
    table.open();
    table.setRecNo(7);
    const QString seventh = table.fieldByName(u"Text").asString();
    qint64 mostMapped = 0;
    int visited = 0;
    {
        Dataset::TextScan scan(table, { table.fieldIndex(u"Text") });
        while (scan.run([&](int row, const QByteArrayView* texts) {
            ++visited;
            if (row % 250 == 0)
                mostMapped = std::max(mostMapped, mappedKib(fixture.path));
            return !texts[0].isEmpty();
        })) { }
    }
    EXPECT_EQ(visited, LongRoot::rows);
    EXPECT_GT(mostMapped, 1024); // the walk does read through the mapping
    EXPECT_LT(mostMapped, bound);
    EXPECT_LT(mappedKib(fixture.path), after);
    EXPECT_EQ(table.fieldByName(u"Text").asString(), seventh);
    table.last();
    EXPECT_EQ(table.fieldByName(u"Text").asString(), longText(LongRoot::rows));
    table.setRecNo(7);
    EXPECT_EQ(table.fieldByName(u"Text").asString(), seventh);

    // Queries read every row to find one, or to copy a result out; the rows found are read
    // from the file mapped as before.
    SqliteDb::registerFunction("mapping_probe", &probe);
    g_probedPath = fixture.path;
    Query query;
    query.addTable(fixture.root.dataDir(), "Aya.DAT");
    struct Case {
        const char* sql;
        int found;
    };
    const Case cases[] = {
        { "SELECT * FROM Aya WHERE mapping_probe(Text) AND Text LIKE '6000 %'", 1 },
        { "SELECT Name, length(Text) AS n FROM Aya WHERE mapping_probe(Text) AND Text LIKE '%z%'",
            LongRoot::rows / 26 },
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) { // the second on the connection kept
            g_mostMapped = 0;
            query.setSql(QString::fromLatin1(c.sql));
            query.open();
            EXPECT_GT(g_mostMapped, 0) << c.sql;
            EXPECT_LT(g_mostMapped, bound) << c.sql;
            EXPECT_LT(mappedKib(fixture.path), after) << c.sql;
            ASSERT_EQ(query.recordCount(), c.found) << c.sql;
            query.close();
        }
    }
    query.setSql("SELECT * FROM Aya WHERE Text LIKE '6000 %'");
    query.open();
    EXPECT_EQ(query.fieldByName(u"Text").asString(), longText(LongRoot::rows));
}
