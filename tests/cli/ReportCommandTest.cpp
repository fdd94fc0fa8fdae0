// tovanel-cli report: the aya report of one kind and scope written as a PDF file.
#include "cli/CliCommands.h"
#include "platform/report/PdfProbe.h"
#include "support/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture gives each test a fresh root of nine ayas and runs the command in the test's own
// process through runCli, so a test can compare exit code, both output texts and the bytes of the
// PDF.
class ReportCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QList<QVariantMap> ayas;
        // Ids run on across suras while the aya number starts again: ids 1 to 3 are 1:1 to 1:3,
        // and id 4 is 2:1, since 4 - 3 = 1.
        for (int id = 1; id <= 9; ++id) {
            const int sura = id <= 3 ? 1 : 2;
            ayas << QVariantMap { { "id", id }, { "AyaNum", sura == 1 ? id : id - 3 }, { "SouraNum", sura },
                { "SouraName", sura == 1 ? "الفاتحة" : "البقرة" },
                { "Ayat", QStringLiteral("نص الآية (%1)").arg(id) } };
        }
        root.table(QStringLiteral("AlAyat.DAT")).rows(ayas);
        // A long note on each aya of sura 2 gives the sura and whole-text reports enough matter to
        // pass one page; sura 1 gets no such row.
        const QString note = QStringLiteral("قرأ نافع بالياء وقرأ الباقون بالتاء. ").repeated(25);
        QList<QVariantMap> links;
        for (int id = 4; id <= 9; ++id)
            links << QVariantMap { { "id", id }, { "Explains", note } };
        root.table(QStringLiteral("Links.DAT")).rows(links);
        // Just aya id 2 has a row, so 1:2 has something to print while 1:3 does not.
        root.table(QStringLiteral("InfoLink.DAT"))
            .rows(QList<QVariantMap> { { { "id", 2 }, { "Erab", "مبتدأ مرفوع" } } });
        root.table(QStringLiteral("Quraat.DAT")).rows(QList<QVariantMap> {});
        pdf = outDir.filePath(QStringLiteral("out.pdf"));
    }

    // Both texts are emptied first, so that the checks after a call see that call's output and not
    // an earlier one's.
    int run(const QStringList& args)
    {
        outText.clear();
        errText.clear();
        QTextStream out(&outText), err(&errText);
        return runCli(QStringList { "report", root.path() } + args, out, err);
    }

    DataRoot root;
    QTemporaryDir outDir; // a report is never written into the data root
    QString pdf;
    QString outText, errText;
};

TEST_F(ReportCommandTest, WritesA5PagesOfTheChosenKindAndScope)
{
    const struct {
        QStringList args;
        bool manyPages;
    } cases[] = {
        { { "--content", "N41", "--scope", "aya", "--at", "1:2" }, false },
        { { "--content", "N41", "--scope", "aya", "--at", "1:3" }, false }, // the title alone
        { { "--content", "N37", "--scope", "sura", "--at", "2:1" }, true },
        { { "--content", "N37", "--scope", "all", "--at", "1:1" }, true },
    };
    for (const auto& c : cases) {
        // With the last case's file gone, the pages counted below must come from this run.
        QFile::remove(pdf);
        ASSERT_EQ(run(c.args + QStringList { "--pdf", pdf }), 0) << errText.toStdString();
        const QByteArray bytes = readPdf(pdf);
        const int pages = pdfPageCount(bytes);
        // The table tells one page from several; the exact count is then held against the printed
        // message and the number of media boxes.
        EXPECT_EQ(pages > 1, c.manyPages) << c.args.join(' ').toStdString() << ": " << pages;
        EXPECT_EQ(outText,
            QStringLiteral("%1 %2 written to %3\n").arg(pages).arg(pages == 1 ? "page" : "pages", pdf));
        const QList<QSizeF> boxes = pdfMediaBoxes(bytes);
        ASSERT_EQ(boxes.size(), pages);
        for (const QSizeF& box : boxes) {
            // A5 is 148 by 210 mm and a PDF point is 1/72 inch, so a page is about 419.5 by 595.3
            // points; the tolerance of one point allows for rounding.
            EXPECT_NEAR(box.width(), 148 / 25.4 * 72, 1.0);
            EXPECT_NEAR(box.height(), 210 / 25.4 * 72, 1.0);
        }
    }
}

TEST_F(ReportCommandTest, UsageFaultsAndAMissingAya)
{
    // The first four rows are faults of the options themselves and must name the option; 3:1 is
    // well formed, but the root ends at sura 2, so the message must name the aya. All five exit
    // with 2.
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        { { "--content", "N99", "--scope", "aya", "--pdf", "x.pdf" }, 2, "--content" },
        { { "--content", "N37", "--scope", "page", "--pdf", "x.pdf" }, 2, "--scope" },
        { { "--content", "N37", "--scope", "aya", "--at", "2", "--pdf", "x.pdf" }, 2, "--at" },
        { { "--content", "N37", "--scope", "aya" }, 2, "--pdf" },
        { { "--content", "N37", "--scope", "aya", "--at", "3:1", "--pdf", "x.pdf" }, 2, "3:1" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(errText.contains(QString::fromLatin1(c.says))) << errText.toStdString();
    }
}

TEST_F(ReportCommandTest, NeverWritesIntoADataRootNorOverAFileThatIsNotAPdf)
{
    const QString table = root.dataDir() + QStringLiteral("/AlAyat.DAT");
    // The bytes are taken before the command first runs, for the comparison at the end. A failed
    // read gives an empty array, and the assertion below keeps two failed reads from passing as
    // equal.
    const QByteArray tableBytes = [&] {
        QFile f(table);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(tableBytes.isEmpty());
    const QString text = outDir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the reader's notes");
    }
    // The rows share their files, so their order counts: the first pdf row creates the file that
    // the second replaces, and notes.txt must be refused as plain text before --force turns it
    // into a PDF. --force does not open the data root, as the second row shows.
    const struct {
        QString target;
        QStringList extra;
        int code;
        const char* says;
    } cases[] = {
        { table, {}, 1, "inside the data root" },
        { table, { "--force" }, 1, "inside the data root" },
        { root.path() + QStringLiteral("/new.pdf"), {}, 1, "inside the data root" },
        { text, {}, 1, "--force" },
        { outDir.filePath(QStringLiteral("no/such/folder/x.pdf")), {}, 1, "does not exist" },
        { pdf, {}, 0, "written to" },
        { pdf, {}, 0, "written to" }, // a PDF is replaced
        { text, { "--force" }, 0, "written to" },
    };
    for (const auto& c : cases) {
        const int code = run(
            QStringList { "--content", "N37", "--scope", "aya", "--pdf", c.target } + c.extra);
        EXPECT_EQ(code, c.code) << c.target.toStdString() << errText.toStdString();
        // The success message goes to the output stream, so both texts are joined to let one check
        // serve refusals and successes.
        EXPECT_TRUE((errText + outText).contains(QString::fromLatin1(c.says))) << errText.toStdString();
    }
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), tableBytes);
    EXPECT_TRUE(readPdf(text).startsWith("%PDF-"));
    // The two files are notes.txt and out.pdf; hidden files are listed too, so a leftover whose
    // name starts with a dot would be counted.
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file is left";
}

} // namespace
