// The aya report over a small root: what each kind and scope prints, the blank-content rules,
// the lone title page, the page layout and the publisher setting.
#include "print/AyaReport.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayoutJob.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "store/Translations.h"
#include "support/DataRoot.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Sura 1 "الفاتحة" holds ids 1..3, sura 2 "البقرة" ids 4..9. The file keeps them in the order
// given, which is the order "all suras" prints in.
class AyaReportTest : public ::testing::Test {
protected:
    // Queued content rows reach the disk here, so every add() must come before this call and every
    // build() after it. A content table nothing was added to is handed an empty row list.
    void writeAyas(const QList<int>& order = { 1, 2, 3, 4, 5, 6, 7, 8, 9 })
    {
        QList<QVariantMap> rows;
        for (int id : order) {
            // Sura and aya numbers come from the id: id 5 gives sura 2, aya 5 - 3 = 2. build() and
            // the translation test repeat the same split at 3, so a changed boundary has to change
            // in all of them.
            const int sura = id <= 3 ? 1 : 2;
            const int aya = id <= 3 ? id : id - 3;
            rows << QVariantMap { { "id", id }, { "AyaNum", aya }, { "SouraNum", sura },
                { "SouraName", sura == 1 ? "الفاتحة" : "البقرة" }, { "Ayat", ayaText(id) },
                { "Ayatforsrch", ayaText(id) } };
        }
        root.table(QStringLiteral("AlAyat.DAT")).rows(rows);
        for (const char* name : { "Links.DAT", "InfoLink.DAT", "Quraat.DAT" })
            root.table(QString::fromLatin1(name)).rows(m_rows.value(QString::fromLatin1(name)));
    }
    // Queues a row in memory under the table's file name. Rows keep the order they were added in,
    // which is the order writeAyas() hands them over.
    void add(const char* table, const QVariantMap& row) { m_rows[QString::fromLatin1(table)] << row; }

    // The text is made from the id, so ayaLines() can rebuild the expected line without reading
    // the table back.
    static QString ayaText(int id) { return QStringLiteral("نص الآية رقم %1").arg(id); }

    // Builds the report of one kind and scope, seen from aya `id`.
    ReportDocument build(const char* item, AyaReport::Scope scope, int id)
    {
        // Each call replaces the member report, so two builds in one test share no report state.
        // The new one stays in the member, set to this kind and scope, and a test can go on with
        // startLayout() or setScope() on it.
        report = std::make_unique<AyaReport>(root.dataDir());
        report->setPublisher(QStringLiteral("الناشر"));
        // The result of content() is dereferenced unchecked, so `item` has to be one of the nine
        // names the report knows, such as "N25".
        report->setContent(*AyaReport::content(QString::fromLatin1(item)));
        report->open();
        // The sura is worked out from the id alone: id 5 passes sura 2, and so does id 99, which
        // no aya has.
        report->setScope(scope, id, id <= 3 ? 1 : 2);
        return report->build();
    }

    // What a page shows, band by band: "band/element=text" for every text item.
    static QStringList printed(const ReportDocument& document, int page)
    {
        // The lines follow the order of the items on the page, so comparing whole lists checks
        // order as well as text. Items of other kinds are skipped. The text is asked for together
        // with the page because the page-number item reads differently on each page.
        QStringList out;
        for (const ReportDocument::Item& item : document.page(page).items) {
            if (item.kind == ReportDocument::Item::Kind::Text)
                out << item.band + u'/' + item.element + u'=' + document.itemText(page, item);
        }
        return out;
    }
    // The three lines an aya's heading prints, in print order: sura name, number within the sura,
    // text. ayaLines(5, 2, ...) therefore expects "2" as the number, not the id 5.
    static QStringList ayaLines(int id, int aya, const QString& sura)
    {
        return { "DetailBand1/QRDBText3=" + sura, "DetailBand1/QRDBText5=" + QString::number(aya),
            "DetailBand1/QRDBText2=" + ayaText(id) };
    }
    // The line one content record prints; an aya with two records that print has two of these in a
    // row.
    static QString content(const QString& text) { return "QRSubDetailOrders/QRDBText9=" + text; }

    // Declared before the report, so it is destroyed after it and outlives the report opened on
    // its dataDir().
    DataRoot root;
    // A member rather than a local of build(), because the layout tests go on using the report
    // after its document has been returned.
    std::unique_ptr<AyaReport> report;
    // Rows waiting for writeAyas(), keyed by table file name.
    QMap<QString, QList<QVariantMap>> m_rows;
};

TEST_F(AyaReportTest, RulingsOfTheCurrentAyaWithAndWithoutText)
{
    // The plain field and its underscore twin differ, so the expected page below also shows that
    // the twin is not what prints.
    add("InfoLink.DAT",
        { { "id", 5 }, { "Ahkam", "حكم الآية الثانية" }, { "Ahkam_", "{\\rtf1\\ansi عرض}" } });
    // Spaces and a line break count as blank. The filled "Had" belongs to another kind and must
    // not make this record count as a ruling.
    add("InfoLink.DAT", { { "id", 6 }, { "Ahkam", "  \r\n " }, { "Had", "حديث" } });
    writeAyas();

    const ReportDocument withText = build("N25", AyaReport::Scope::Aya, 5);
    ASSERT_EQ(withText.pageCount(), 1);
    // The comparison is exact, so an extra line, a missing one or a change of order fails. The
    // page number comes last although its band is called a page header.
    const QStringList expected = QStringList { "qrbnd1/qrlbl1=الناشر", "QRBand1/QRSysData1=الأحكام" }
        + ayaLines(5, 2, "البقرة")
        + QStringList { content("حكم الآية الثانية"), "PageHeaderBand1/QRSysData2=1" };
    EXPECT_EQ(printed(withText, 0), expected);
    EXPECT_EQ(withText.title(), QStringLiteral("الأحكام"));

    // A blank ruling: the title alone, without the publisher line or the page number.
    const ReportDocument blank = build("N25", AyaReport::Scope::Aya, 6);
    // Blank content still gives one page, unlike a scope without ayas, which gives an empty
    // document.
    ASSERT_EQ(blank.pageCount(), 1);
    EXPECT_EQ(printed(blank, 0), (QStringList { "QRBand1/QRSysData1=الأحكام" }));
    // No record at all for the aya: the same.
    const ReportDocument none = build("N25", AyaReport::Scope::Aya, 7);
    ASSERT_EQ(none.pageCount(), 1);
    EXPECT_EQ(printed(none, 0), (QStringList { "QRBand1/QRSysData1=الأحكام" }));
}

TEST_F(AyaReportTest, SuraScopePrintsOnlyAyasWithContentAndOnlyTheirNonBlankRecords)
{
    // Three records for one aya with the blank one in the middle: the aya's heading must print
    // once, followed by the first and third texts.
    add("Links.DAT", { { "id", 4 }, { "Explains", "معنى أول" } });
    add("Links.DAT", { { "id", 4 }, { "Explains", " " } });
    add("Links.DAT", { { "id", 4 }, { "Explains", "معنى ثان" } });
    add("Links.DAT", { { "id", 6 }, { "Explains", "" } }); // blank only: left out
    add("Links.DAT", { { "id", 7 }, { "Explains", "" } }); // first blank, the next not
    add("Links.DAT", { { "id", 7 }, { "Explains", "معنى الرابعة" } });
    add("Links.DAT", { { "id", 1 }, { "Explains", "من سورة أخرى" } });
    writeAyas();

    // Aya 5 has no record of its own; it just selects sura 2. Of that sura, ids 4 and 7 print, id
    // 6 is blank and the rest have no record, while id 1 belongs to sura 1.
    const ReportDocument document = build("N37", AyaReport::Scope::Sura, 5);
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList expected = QStringList { "qrbnd1/qrlbl1=الناشر",
        "QRBand1/QRSysData1=القراءات والمعاني" }
        + ayaLines(4, 1, "البقرة") + QStringList { content("معنى أول"), content("معنى ثان") }
        + ayaLines(7, 4, "البقرة") + QStringList { content("معنى الرابعة") }
        + QStringList { "PageHeaderBand1/QRSysData2=1" };
    EXPECT_EQ(printed(document, 0), expected);
}

TEST_F(AyaReportTest, AllSurasInTheTablesStoredOrder)
{
    // The key field is spelled "Id" in this table and "id" in the others.
    add("Quraat.DAT", { { "Id", 2 }, { "Quraat", "قراءة ٢" }, { "Quraat_", "عرض" } });
    add("Quraat.DAT", { { "Id", 8 }, { "Quraat", "قراءة ٨" } });
    add("Quraat.DAT", { { "Id", 5 }, { "Quraat", "قراءة ٥" } });
    // Sura 2 is stored ahead of sura 1, and the readings were added for ids 2, 8, 5. The expected
    // order 5, 8, 2 is therefore the order of the aya table, not of the ids or of the content
    // table.
    writeAyas({ 4, 5, 6, 7, 8, 9, 1, 2, 3 });

    const ReportDocument document = build("N10", AyaReport::Scope::All, 2);
    QStringList shown;
    // Lines are collected over all pages, so the result does not depend on where the page breaks
    // fall.
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const QString& line : printed(document, page)) {
            // Just the content lines are kept, and section() returns everything after the first
            // '=', so a text holding that sign would stay whole.
            if (line.startsWith(u"QRSubDetailOrders"))
                shown << line.section(u'=', 1);
        }
    }
    EXPECT_EQ(shown, (QStringList { "قراءة ٥", "قراءة ٨", "قراءة ٢" }));
}

TEST_F(AyaReportTest, EveryKindPrintsItsPlainFieldUnderItsTitle)
{
    // The rows stand in the order of AyaReport::contents(), since the loop further down compares
    // the two lists index by index.
    const struct {
        const char* item;
        const char* table;
        const char* field;
        const char* title;
    } kinds[] = {
        { "N37", "Links.DAT", "Explains", "القراءات والمعاني" },
        { "N10", "Quraat.DAT", "Quraat", "تفصيل القراءات" },
        { "N38", "InfoLink.DAT", "Had", "الأحاديث ذات الصلة" },
        { "N25", "InfoLink.DAT", "Ahkam", "الأحكام" },
        { "N39", "InfoLink.DAT", "Nasekh", "الناسخ والمنسوخ" },
        { "N40", "InfoLink.DAT", "Causes", "أسباب النزول" },
        { "N41", "InfoLink.DAT", "Erab", "الإعراب" },
        { "N42", "InfoLink.DAT", "Sientific", "الإعجاز العلمي" },
        { "N43", "InfoLink.DAT", "Fawaed", "فوائد" },
    };
    // One record per table for aya 3, every field holding its own name; the display fields
    // hold something else, which must not print.
    QVariantMap info { { "id", 3 } };
    // Seven of the nine kinds read InfoLink.DAT, so their fields are gathered into a single
    // record. A kind that read its neighbour's field would print that field's name and fail.
    for (const auto& k : kinds) {
        if (QString::fromLatin1(k.table) == u"InfoLink.DAT") {
            info.insert(k.field, QStringLiteral("نص %1").arg(k.field));
            info.insert(QString::fromLatin1(k.field) + u'_', QStringLiteral("عرض"));
        }
    }
    add("InfoLink.DAT", info);
    add("Links.DAT", { { "id", 3 }, { "Explains", "نص Explains" } });
    add("Quraat.DAT", { { "Id", 3 }, { "Quraat", "نص Quraat" }, { "Quraat_", "عرض" } });
    writeAyas();

    // Fatal, because the loop below indexes both lists up to 8.
    ASSERT_EQ(AyaReport::contents().size(), 9);
    for (int i = 0; i < 9; ++i) {
        const auto& k = kinds[i];
        const ReportContent& c = AyaReport::contents()[i];
        EXPECT_EQ(c.item, QString::fromLatin1(k.item));
        EXPECT_EQ(c.caption, QString::fromUtf8(k.title)) << k.item;
        const ReportDocument document = build(k.item, AyaReport::Scope::Aya, 3);
        ASSERT_EQ(document.pageCount(), 1) << k.item;
        const QStringList lines = printed(document, 0);
        // Searching for single lines is enough here; the full page is compared in the tests above.
        // The content line carries the field's own name, so it matches just when the right plain
        // field was read.
        EXPECT_TRUE(lines.contains("QRBand1/QRSysData1=" + QString::fromUtf8(k.title))) << k.item;
        EXPECT_TRUE(lines.contains(content(QStringLiteral("نص %1").arg(k.field)))) << k.item;
    }
}

TEST_F(AyaReportTest, LongSuraRunsOverNumberedA5PagesWithThePublisherOnEach)
{
    // Long enough that six such records cannot fit on two A5 pages, which the page-count check
    // below relies on.
    const QString longText = QStringLiteral("قرأ الجمهور بالرفع وقرأ غيرهم بالنصب على المفعولية، ")
                                 .repeated(12);
    for (int id = 4; id <= 9; ++id)
        add("Links.DAT", { { "id", id }, { "Explains", longText } });
    writeAyas();

    const ReportDocument document = build("N37", AyaReport::Scope::Sura, 4);
    // With more than two pages there is a first, a last and at least one between, so the publisher
    // line and the numbering are checked on each sort.
    ASSERT_GT(document.pageCount(), 2);
    EXPECT_EQ(document.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(document.orientation(), QPageLayout::Portrait);
    const QSizeF paper = document.pageSizeMm();
    for (int page = 0; page < document.pageCount(); ++page) {
        const QStringList lines = printed(document, page);
        EXPECT_EQ(lines.first(), QStringLiteral("qrbnd1/qrlbl1=الناشر")) << page;
        EXPECT_EQ(lines.last(), QStringLiteral("PageHeaderBand1/QRSysData2=%1").arg(page + 1));
        // The title belongs to the first page alone; the publisher line and the page number are on
        // each page.
        EXPECT_EQ(lines.count(QStringLiteral("QRBand1/QRSysData1=القراءات والمعاني")), page == 0 ? 1 : 0);
        // Band rectangles are compared in millimetres with a 5 mm margin on each side. A5 is 148
        // by 210 mm, so a band may reach 143 across and 205 down; the 1e-6 absorbs floating-point
        // rounding.
        for (const ReportDocument::PlacedBand& band : document.page(page).bands) {
            EXPECT_GE(band.rect.left(), 5 - 1e-6);
            EXPECT_GE(band.rect.top(), 5 - 1e-6);
            EXPECT_LE(band.rect.right(), paper.width() - 5 + 1e-6);
            EXPECT_LE(band.rect.bottom(), paper.height() - 5 + 1e-6) << band.name.toStdString();
        }
    }
}

// What the preview shows as it is laid out on the event loop is the report of a build at once,
// the lone title page included, and a change of scope stops a layout still running.
TEST_F(AyaReportTest, LaidOutStepByStepItIsTheSameReport)
{
    const QString longText = QStringLiteral("قرأ الجمهور بالرفع وقرأ غيرهم بالنصب على المفعولية، ")
                                 .repeated(12);
    for (int id = 4; id <= 9; ++id)
        add("Links.DAT", { { "id", id }, { "Explains", longText } });
    writeAyas();
    struct Case {
        const char* item;
        AyaReport::Scope scope;
        int id;
    };
    // Two runs of several pages and one lone title page: nothing was added to InfoLink.DAT, so N25
    // has no ruling to print.
    for (const Case& c : { Case { "N37", AyaReport::Scope::Sura, 4 },
             Case { "N37", AyaReport::Scope::All, 1 }, Case { "N25", AyaReport::Scope::Aya, 5 } }) {
        // build() leaves the member report set to this case, and startLayout() then lays out the
        // same kind and scope.
        const ReportDocument whole = build(c.item, c.scope, c.id);
        // The test owns the job. It goes at the end of each pass, before the next build() replaces
        // the report it came from.
        std::unique_ptr<ReportLayoutJob> job(report->startLayout());
        // The document is taken only after finish() has reported success; a partial layout would
        // make the page comparison meaningless.
        ASSERT_TRUE(job->finish()) << c.item;
        const ReportDocument laid = job->takeDocument();
        ASSERT_EQ(laid.pageCount(), whole.pageCount()) << c.item;
        EXPECT_EQ(laid.title(), whole.title());
        for (int page = 0; page < whole.pageCount(); ++page)
            EXPECT_EQ(printed(laid, page), printed(whole, page)) << c.item << page;
    }
    // Checks the title page against fixed text, since the loop would also pass if both ways of
    // laying out were wrong alike.
    EXPECT_EQ(printed(build("N25", AyaReport::Scope::Aya, 5), 0),
        QStringList { "QRBand1/QRSysData1=الأحكام" });

    // Called for its effect on the member report; the returned document is not needed.
    build("N37", AyaReport::Scope::Sura, 4);
    std::unique_ptr<ReportLayoutJob> job(report->startLayout());
    // After the first page there must still be work left, which the long texts ensure. With a
    // short report the job could be finished already and its stopping would show nothing.
    ASSERT_TRUE(job->waitForPages(1));
    ASSERT_TRUE(job->isRunning());
    report->setScope(AyaReport::Scope::Aya, 4, 2);
    EXPECT_TRUE(job->isStopped());
}

TEST_F(AyaReportTest, ScopeWithoutAyasGivesNoPage)
{
    // No aya has id 99, so there is nothing to head a page with and even the lone title page is
    // missing.
    writeAyas();
    EXPECT_TRUE(build("N37", AyaReport::Scope::Aya, 99).isEmpty());
}

TEST_F(AyaReportTest, PublisherLineIsASetting)
{
    writeAyas();
    // The setting outlives the report object, so it is removed again below. The check between is
    // non-fatal, so the removal runs even when that check fails.
    QSettings().setValue(AyaReport::publisherSettingKey(), QStringLiteral("دار النشر"));
    EXPECT_EQ(AyaReport(root.dataDir()).publisher(), QStringLiteral("دار النشر"));
    QSettings().remove(AyaReport::publisherSettingKey());
    // Without the setting the line falls back to some non-empty default; its wording is left open
    // here.
    EXPECT_FALSE(AyaReport(root.dataDir()).publisher().isEmpty());
}

TEST_F(AyaReportTest, ContentTableThatCannotBeOpenedIsAStoreError)
{
    writeAyas();
    // Removed after writeAyas(), so the other tables are in place and this one alone is the cause
    // of the error.
    QFile::remove(root.dataDir() + QStringLiteral("/InfoLink.DAT"));
    AyaReport report(root.dataDir());
    // N41 reads InfoLink.DAT. The error has to come from setContent() already, before open() or
    // build() is called.
    EXPECT_THROW(report.setContent(*AyaReport::content(QStringLiteral("N41"))), StoreError);
}

} // namespace

TEST_F(AyaReportTest, TheTranslationAskedForPrintsUnderEachAyaThatPrints)
{
    add("InfoLink.DAT", { { "id", 5 }, { "Ahkam", "حكم الآية الثانية" } });
    writeAyas();
    // Every aya gets a translation while just id 5 has a ruling, so a translation printed for an
    // aya that is left out would show up in the comparison.
    QList<QVariantList> rows;
    for (int id = 1; id <= 9; ++id)
        rows << QVariantList { id, id <= 3 ? 1 : 2, id <= 3 ? id : id - 3,
            QStringLiteral("ترجمة %1").arg(id) };
    root.table("Translation/ur", "Translation.DAT").rows(rows);
    root.table("Translation/ur", "TranslationInfo.DAT").row({ "ur", "Translator", "source" });
    const QList<TranslationWork> works = availableTranslations(root.path());
    ASSERT_EQ(works.size(), 1);

    // The steps of build() written out, because the translation has to be set on the report before
    // it is built.
    report = std::make_unique<AyaReport>(root.dataDir());
    report->setPublisher(QStringLiteral("الناشر"));
    report->setContent(*AyaReport::content(QStringLiteral("N25")));
    report->open();
    report->setTranslation(TranslationTexts::load(works.first()));
    report->setScope(AyaReport::Scope::Sura, 5, 2);
    const ReportDocument doc = report->build();
    // The translation stands between the aya's own text and its content.
    const QStringList expected = QStringList { "qrbnd1/qrlbl1=الناشر", "QRBand1/QRSysData1=الأحكام" }
        + ayaLines(5, 2, "البقرة")
        + QStringList { QStringLiteral("TranslationBand/translationText=ترجمة 5"),
              content("حكم الآية الثانية"), "PageHeaderBand1/QRSysData2=1" };
    EXPECT_EQ(printed(doc, 0), expected);

    // An empty value switches the translation off on the same report, which is then built again
    // with its kind and scope unchanged.
    report->setTranslation({}); // asked for no more
    EXPECT_FALSE(printed(report->build(), 0).join(u'\n').contains("TranslationBand"));
}
