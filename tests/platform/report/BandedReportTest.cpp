/*
 * Builds reports from small master and detail datasets and checks the finished ReportDocument:
 * which bands land on which page, in what order, and where their edges and text lines fall. Most
 * tests follow one path: write the records, adjust bands or elements, call build, then compare the
 * placed bands and items. Settings on the report and its bands last from one build to the next, so
 * a test that builds twice depends on the order of its changes. Text heights and line counts are
 * compared with a separate ReportTextLayout given the same font and width.
 */
#include "ReportSample.h"

#include <gtest/gtest.h>

#include "platform/report/ReportTextLayout.h"
#include "platform/table/StoreError.h"

#include <stdexcept>

namespace {

// Long enough to wrap past two lines in its column, and vowelled, so its lines take the taller
// marked height as well.
const QString kLongAya = QStringLiteral("الَّذِينَ يُؤْمِنُونَ بِالْغَيْبِ وَيُقِيمُونَ الصَّلَاةَ وَمِمَّا رَزَقْنَاهُمْ يُنْفِقُونَ "
                                        "وَالَّذِينَ يُؤْمِنُونَ بِمَا أُنْزِلَ إِلَيْكَ وَمَا أُنْزِلَ مِنْ قَبْلِكَ وَبِالْآخِرَةِ هُمْ يُوقِنُونَ "
                                        "أُولَٰئِكَ عَلَىٰ هُدًى مِنْ رَبِّهِمْ وَأُولَٰئِكَ هُمُ الْمُفْلِحُونَ");

// Gives the same text for the same count, which lets a test lay it out a second time and compare
// line counts. The words are numbered from 0, and a count of 0 gives an empty string.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("القراءة") + QString::number(i);
    return list.join(u' ');
}

// Each test gets a fresh sample, so a handler or switch set on a band in one test can't reach
// another.
class BandedReportTest : public ::testing::Test, public ReportSample { };

} // namespace

TEST_F(BandedReportTest, EveryRecordPrintsOnceInOrderWithHeadersFootersAndOneTitle)
{
    writeSimple(40);
    const ReportDocument document = report.build();
    ASSERT_GT(document.pageCount(), 3);

    // With one note per record, each detail must be followed at once by its own sub: detail:1,
    // sub:1, detail:2 and so on, across page breaks too.
    QStringList expected;
    for (int i = 1; i <= 40; ++i)
        expected << QStringLiteral("detail:%1").arg(i) << QStringLiteral("sub:%1").arg(i);
    EXPECT_EQ(bodyOf(document), expected);

    // The lower margin is 5 mm, like the upper one checked below. The footer ends on this line,
    // and the body must end kFooter above it.
    const qreal pageBottom = document.pageSizeMm().height() - 5;
    for (int p = 0; p < document.pageCount(); ++p) {
        const auto& bands = document.page(p).bands;
        // Header, footer and at least one band between them: no page may consist of furniture
        // alone.
        ASSERT_GE(bands.size(), 3) << "page " << p + 1;
        EXPECT_EQ(bands.first().name, "header");
        EXPECT_DOUBLE_EQ(bands.first().rect.top(), 5);
        EXPECT_EQ(bands.last().name, "footer");
        EXPECT_NEAR(bands.last().rect.bottom(), pageBottom, 1e-6);
        const bool titled = std::any_of(bands.begin(), bands.end(),
            [](const ReportDocument::PlacedBand& b) { return b.name == "title"; });
        EXPECT_EQ(titled, p == 0) << "page " << p + 1;
        // The body never runs into the footer.
        for (const auto& band : bands) {
            if (band.name != "footer") {
                EXPECT_LE(band.rect.bottom(), pageBottom - kFooter + 1e-6) << band.name.toStdString();
            }
        }
        // The number is asked for through the document with the page index, as the same element
        // reads differently on each page. Index 0 prints as 1.
        const auto* number = item(document.page(p), "pageNumber");
        ASSERT_TRUE(number);
        EXPECT_EQ(document.itemText(p, *number), QString::number(p + 1));
    }
}

// A suite name of its own is needed, as GoogleTest refuses TEST and TEST_F in one suite. Each
// round makes a new sample, so no records carry over.
TEST(BandedReportPages, PageCountGrowsWithContent)
{
    int previous = 0;
    for (int records : { 1, 5, 20, 60 }) {
        ReportSample sample;
        sample.writeSimple(records);
        const int pages = sample.report.build().pageCount();
        if (records == 1) {
            EXPECT_EQ(pages, 1);
        }
        EXPECT_GE(pages, previous) << records << " records";
        previous = pages;
    }
    // After the loop this is the page count for 60 records. The check inside the loop allows equal
    // counts, so without this one a report stuck on a single page would pass.
    EXPECT_GE(previous, 5);
}

TEST_F(BandedReportTest, NoRecordsNoPageAndNothingPrintedOnlyTheTitlePage)
{
    {
        // A separate sample keeps setPrintIfEmpty away from the fixture's report, which is tested
        // below with that switch untouched.
        ReportSample empty;
        empty.write({}, {});
        EXPECT_EQ(empty.report.build().pageCount(), 0);
        empty.report.setPrintIfEmpty(true);
        EXPECT_EQ(empty.report.build().pageCount(), 1);
    }
    // Records exist but none has content: the first page with the title alone. Header and
    // footer ask the content cursor too, which stands on nothing.
    write({ { 1, "a", "x" }, { 2, "a", "y" } }, { { 2, "  " } });
    // Returning false leaves the band out. Record 1 has no note and record 2 only spaces, so
    // header and footer both drop out and the title is the page's single band.
    report.band("header")->setBeforePrint(
        [this](ReportBand&, const ReportBand::PrintContext&) { return !noteIsBlank(); });
    report.band("footer")->setBeforePrint(
        [this](ReportBand&, const ReportBand::PrintContext&) { return !noteIsBlank(); });
    const ReportDocument document = report.build();
    ASSERT_EQ(document.pageCount(), 1);
    ASSERT_EQ(document.page(0).bands.size(), 1);
    EXPECT_EQ(document.page(0).bands[0].name, "title");
    EXPECT_EQ(document.itemText(0, *item(document.page(0), "reportTitle")), "الأحكام");
}

TEST_F(BandedReportTest, SkippedBandsAndTheirSubDetails)
{
    // 1: one note; 2: no note; 3: first note blank, then one; 4: a blank note between two.
    write({ { 1, "a", "t1" }, { 2, "a", "t2" }, { 3, "a", "t3" }, { 4, "a", "t4" } },
        { { 1, "n1" }, { 3, "" }, { 3, "n3" }, { 4, "n4a" }, { 4, " " }, { 4, "n4b" } });

    struct Case {
        bool subWithoutDetail;
        QStringList body;
    };
    // The first note decides whether a detail prints. Record 3 starts with a blank one, so its
    // detail is skipped, and n3 prints only when the sub may appear without its master. Record 4
    // starts with n4a, so its detail prints and only the blank note in the middle is lost. Record
    // 2 has no note and gives nothing in either case.
    const Case cases[] = {
        { false, { "detail:1", "sub:1", "detail:4", "sub:4", "sub:4" } },
        { true, { "detail:1", "sub:1", "sub:3", "detail:4", "sub:4", "sub:4" } },
    };
    for (const Case& c : cases) {
        report.band("sub")->setPrintsWhenMasterSkipped(c.subWithoutDetail);
        const ReportDocument document = report.build();
        EXPECT_EQ(bodyOf(document), c.body) << c.subWithoutDetail;
        QStringList notes;
        for (const auto& page : document.pages()) {
            for (const auto& it : page.items) {
                if (it.element == "note")
                    notes << it.text;
            }
        }
        EXPECT_EQ(notes.last(), "n4b");
        // A skipped note must leave no item behind, not even one with empty text.
        EXPECT_FALSE(notes.contains(" ") || notes.contains(""));
    }
}

TEST_F(BandedReportTest, GrowingBandWrapsLongArabicTextInsideItsWidth)
{
    write({ { 1, "البقرة", kLongAya } }, { { 1, words(60) } });
    const ReportDocument document = report.build();
    ASSERT_GE(document.pageCount(), 1);
    const auto& page = document.page(0);
    const auto detailBand = std::find_if(page.bands.begin(), page.bands.end(),
        [](const auto& b) { return b.name == "detail"; });
    const auto subBand = std::find_if(page.bands.begin(), page.bands.end(),
        [](const auto& b) { return b.name == "sub"; });
    ASSERT_NE(detailBand, page.bands.end());
    ASSERT_NE(subBand, page.bands.end());

    const auto* text = item(page, "text");
    ASSERT_TRUE(text);
    EXPECT_GT(text->lineCount, 2);
    EXPECT_GT(detailBand->rect.height(), kDetail);
    // The text stays in its column and inside its band; the band's shading grows with it;
    // the next band starts below.
    EXPECT_DOUBLE_EQ(text->width, report.bandWidth() - 32);
    EXPECT_LE(text->rect.bottom(), detailBand->rect.bottom() + 1e-6);
    // The space below the text, kDetail - 25 mm, survives the growth: the band's bottom moves down
    // with the text instead of closing up on it.
    EXPECT_NEAR(text->rect.bottom() + (kDetail - 25), detailBand->rect.bottom(), 1e-6);
    const auto fill = std::find_if(page.items.begin(), page.items.end(),
        [](const auto& it) { return it.band == "detail" && it.kind == ReportDocument::Item::Kind::Fill; });
    ASSERT_NE(fill, page.items.end());
    EXPECT_EQ(fill->rect, detailBand->rect);
    EXPECT_GE(subBand->rect.top(), detailBand->rect.bottom() - 1e-6);
    EXPECT_GT(subBand->rect.height(), kSub);

    // A line with marks is taller than the same line without them, by the element's factor;
    // in a block, only the marked lines are.
    ReportTextLayout::Params params;
    // Font, width and factor come from the placed item, so these layouts measure under the same
    // conditions as the report did.
    params.font = text->font;
    params.widthMm = text->width;
    params.markedLineHeight = text->markedLineHeight;
    params.text = QStringLiteral("بسم الله");
    const ReportTextLayout plain(params);
    params.text = QStringLiteral("بِسْمِ اللَّهِ");
    const ReportTextLayout marked(params);
    params.text = QStringLiteral("بِسْمِ اللَّهِ\nبسم الله");
    const ReportTextLayout mixed(params);
    ASSERT_EQ(plain.lines().size(), 1);
    ASSERT_EQ(marked.lines().size(), 1);
    EXPECT_NEAR(marked.height(), plain.height() * text->markedLineHeight, 1e-6);
    // The line break makes two lines with separate heights. If a plain line were 10 mm and the
    // factor 1.5, the block would be 15 + 10 = 25 mm; applying the factor to the whole block would
    // give 30.
    EXPECT_NEAR(mixed.height(), marked.height() + plain.height(), 1e-6);
}

TEST_F(BandedReportTest, KeepTogetherMovesADetailWithItsSubDetailsToTheNextPage)
{
    // Record 1 with three notes fills page 1 but for about 43 mm: room for the detail of
    // record 2 (27 mm) but not for it with its note (61 mm).
    write({ { 1, "a", "t" }, { 2, "a", "t" } }, { { 1, "x" }, { 1, "y" }, { 1, "z" }, { 2, "w" } });
    const QStringList first { "detail:1", "sub:1", "sub:1", "sub:1" };

    // Keeping together is already on for the sample's detail band. The 61 mm pair doesn't fit in
    // 43 mm, so both bands move, although the detail alone would have fitted.
    ReportDocument kept = report.build();
    ASSERT_EQ(kept.pageCount(), 2);
    EXPECT_EQ(bodyOf(kept.page(0)), first);
    EXPECT_EQ(bodyOf(kept.page(1)), (QStringList { "detail:2", "sub:2" }));

    // Now the 27 mm detail stays on page 1. That leaves about 16 mm, less than the 34 mm its note
    // needs (61 - 27), so the note moves alone.
    report.band("detail")->setKeepTogether(false);
    ReportDocument loose = report.build();
    ASSERT_EQ(loose.pageCount(), 2);
    EXPECT_EQ(bodyOf(loose.page(0)), first + QStringList { "detail:2" });
    EXPECT_EQ(bodyOf(loose.page(1)), (QStringList { "sub:2" }));
}

TEST_F(BandedReportTest, BandTallerThanAPageRunsOnWithoutLosingALine)
{
    write({ { 1, "a", "t" }, { 2, "a", "t" } }, { { 1, words(1500) }, { 2, "short" } });
    const ReportDocument document = report.build();
    ASSERT_GE(document.pageCount(), 3);

    // Lays out the same text apart from the report to learn how many lines there should be. Font
    // and width have to match those of the note element, or the totals would differ without any
    // line being lost.
    ReportTextLayout::Params params;
    params.text = words(1500);
    params.font = arabicFont(14);
    params.widthMm = report.bandWidth();
    const int total = int(ReportTextLayout(params).lines().size());

    int nextLine = 0;
    int parts = 0;
    const qreal bodyBottom = document.pageSizeMm().height() - 5 - kFooter;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const auto& it : document.page(p).items) {
            if (it.element != "note" || it.text == "short")
                continue;
            EXPECT_EQ(it.firstLine, nextLine) << "page " << p + 1;
            nextLine = it.firstLine + it.lineCount;
            EXPECT_LE(it.rect.bottom(), bodyBottom + 1e-6) << "page " << p + 1;
            ++parts;
        }
        for (const auto& band : document.page(p).bands) {
            if (band.name == "sub" && band.recordNumber == 1) {
                // The long note begins on the first page, so its band is marked as continued on
                // each later page it reaches.
                EXPECT_EQ(band.continued, p > 0);
            }
        }
    }
    EXPECT_EQ(nextLine, total);
    EXPECT_GE(parts, 3);
    const QStringList body = bodyOf(document);
    // Record 2 must still print after the oversized band, in its usual order.
    EXPECT_EQ(body.mid(body.size() - 2), (QStringList { "detail:2", "sub:2" }));
}

TEST_F(BandedReportTest, DatasetsComeBackWhereTheyWereEvenAfterAnError)
{
    write({ { 1, "a", "t" }, { 2, "a", "t" }, { 3, "a", "t" } },
        { { 1, "x" }, { 2, "y" }, { 3, "p" }, { 3, "q" }, { 3, "r" } });
    int masterMoves = 0;
    QObject::connect(&master, &Dataset::afterScroll, [&] { ++masterMoves; });

    // The failing round comes second because its handler stays on the band once set.
    for (bool failing : { false, true }) {
        // The master moves first, since the detail shows only the current master's notes. Record 2
        // of the detail is then "q", the second note of master 3; over all the notes it would be
        // "y".
        master.setRecNo(3);
        detail.setRecNo(2);
        ASSERT_EQ(detail.fieldByName(u"Note").asString(), "q");
        if (failing) {
            // Throws at record 2, in the middle of the walk, when both datasets stand away from
            // the positions set above.
            report.band("sub")->setBeforePrint([](ReportBand&, const ReportBand::PrintContext& c) {
                if (c.recordNumber == 2)
                    throw std::runtime_error("handler failed");
                return true;
            });
            EXPECT_THROW(report.build(), std::runtime_error);
        } else {
            // Placing the cursor above may count as a move too, so counting starts again just
            // before the build.
            masterMoves = 0;
            EXPECT_GE(report.build().pageCount(), 1);
            EXPECT_GT(masterMoves, 2); // it did walk the records
        }
        EXPECT_EQ(master.recNo(), 3) << failing;
        EXPECT_FALSE(master.eof()) << failing;
        EXPECT_EQ(detail.recNo(), 2) << failing;
        EXPECT_EQ(detail.fieldByName(u"Note").asString(), "q") << failing;
        EXPECT_FALSE(master.controlsDisabled());
        EXPECT_FALSE(detail.controlsDisabled());
    }

    // A field that does not exist is the store's error, reported to the caller.
    report.band("sub")->setBeforePrint({});
    report.element("note")->setFieldName(QStringLiteral("Missing"));
    EXPECT_THROW(report.build(), StoreError);
    EXPECT_EQ(master.recNo(), 3);
}

TEST_F(BandedReportTest, FieldsShowPlainTextOfRichTextAndHandlersMayChangeElements)
{
    // The three escaped bytes are in code page 1256, named in the header, and must come out as the
    // Arabic word expected below, without any RTF markup.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Arial;}}"
        "\\rtlpar\\f0\\fs28 \\'e5\\'cf\\'ec\\par}");
    // The second note isn't RTF. It passes as it is, except that its trailing line breaks are
    // dropped.
    write({ { 1, "a", "t" }, { 2, "a", "t" } }, { { 1, rtf }, { 2, "plain\r\n\r\n" } });
    // The handler runs before the field is read, so the change already counts for the band being
    // printed. The element keeps the last name it was given, which is why both branches set one.
    report.band("detail")->setBeforePrint([](ReportBand& band, const ReportBand::PrintContext& c) {
        band.element("name")->setFieldName(c.recordNumber == 1 ? "Name" : "Text");
        return true;
    });
    const ReportDocument document = report.build();
    QStringList notes, names;
    for (const auto& it : document.page(0).items) {
        if (it.element == "note")
            notes << it.text;
        if (it.element == "name")
            names << it.text;
    }
    EXPECT_EQ(notes, (QStringList { QStringLiteral("هدى"), "plain" }));
    EXPECT_EQ(names, (QStringList { "a", "t" }));
}

TEST(ReportElementTest, AlignmentFollowsTheTextDirectionUnlessAbsolute)
{
    struct Case {
        Qt::Alignment given;
        Qt::LayoutDirection direction;
        Qt::Alignment horizontal;
    };
    // In Qt, AlignLeading has the same value as AlignLeft, and AlignTrailing the same as
    // AlignRight. Only AlignAbsolute tells a fixed side from one that follows the direction, so a
    // bare left turns right in right-to-left text.
    const Case cases[] = {
        { Qt::AlignLeading, Qt::RightToLeft, Qt::AlignRight },
        { Qt::AlignTrailing, Qt::RightToLeft, Qt::AlignLeft },
        { Qt::AlignLeading, Qt::LeftToRight, Qt::AlignLeft },
        { Qt::AlignTrailing, Qt::LeftToRight, Qt::AlignRight },
        { Qt::AlignLeft | Qt::AlignAbsolute, Qt::RightToLeft, Qt::AlignLeft },
        { Qt::AlignRight | Qt::AlignAbsolute, Qt::RightToLeft, Qt::AlignRight },
        { Qt::AlignHCenter, Qt::RightToLeft, Qt::AlignHCenter },
        { Qt::AlignVCenter, Qt::RightToLeft, Qt::AlignRight }, // no horizontal part: leading
    };
    for (const Case& c : cases) {
        const Qt::Alignment visual = ReportElement::visualAlignment(c.given, c.direction);
        // Qt's horizontal mask includes the AlignAbsolute bit, so it is taken out to compare the
        // side alone.
        EXPECT_EQ(visual & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute), c.horizontal)
            << int(c.given) << " " << int(c.direction);
        // A missing vertical part becomes top; a given one passes through unchanged.
        EXPECT_EQ(visual & Qt::AlignVertical_Mask,
            (c.given & Qt::AlignVertical_Mask) ? (c.given & Qt::AlignVertical_Mask) : Qt::AlignTop);
    }
    // An element's own direction wins over the report's.
    ReportElement element(ReportElement::Kind::StaticText, "e", QRectF());
    element.setTextDirection(Qt::LeftToRight);
    // Leading under the report's right-to-left would be right. Getting left shows that the
    // direction passed in is only a fallback.
    EXPECT_TRUE(element.visualAlignment(Qt::RightToLeft) & Qt::AlignLeft);
}
