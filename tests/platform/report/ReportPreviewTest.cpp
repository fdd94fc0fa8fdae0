/*
 * Drives a preview window through its own buttons, counter label and progress bar, and checks it
 * against the same report built at once. The fixture writes the records, builds that reference
 * document and shows it; later tests replace it with a layout job that still runs on the event
 * loop. They wait for the job's first page before handing it to the preview, then end it by
 * finishing, saving, closing, stopping or running the report again. Report and preview walk one
 * master table, so some tests also check that its record and controls are given back.
 */
#include "PdfProbe.h"
#include "ReportSample.h"

#include "platform/plugins/Plugins.h"
#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Members are destroyed before bases and in reverse order, so the preview goes first, then the
// document, and the tables and report of ReportSample after both. A layout still held by the
// preview therefore never outlives its datasets.
class ReportPreviewTest : public ::testing::Test, public ReportSample {
protected:
    void SetUp() override
    {
        writeSimple(30);
        document = report.build();
        // Three pages are the least for which the page after the first, the last one and the one
        // before it can be told apart from the ends.
        ASSERT_GE(document.pageCount(), 3);
        preview.setDocument(document);
        preview.show();
    }

    // Finds a button by its object name. The tests press it with click(), which does nothing on a
    // disabled button, so paging also depends on the buttons being enabled at the right time.
    QAbstractButton* button(const char* name)
    {
        auto* found = preview.findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString counter() { return preview.findChild<QLabel*>("pageCounter")->text(); }

    // The whole report built at once: the reference for page counts and page images in the tests
    // below.
    ReportDocument document;
    ReportPreview preview;
};

} // namespace

TEST_F(ReportPreviewTest, PagesThroughWithTheCounter)
{
    const int n = document.pageCount();
    EXPECT_TRUE(preview.isRightToLeft());
    EXPECT_EQ(counter(), QStringLiteral("صفحة 1 من %1").arg(n));
    EXPECT_FALSE(button("firstPageButton")->isEnabled());
    EXPECT_FALSE(button("priorPageButton")->isEnabled());
    QList<int> changes;
    // Connected only after page 1 is on show, so the list holds nothing but the moves made by the
    // clicks that follow.
    QObject::connect(&preview, &ReportPreview::pageChanged, [&](int page) { changes << page; });

    button("nextPageButton")->click();
    EXPECT_EQ(counter(), QStringLiteral("صفحة 2 من %1").arg(n));
    EXPECT_TRUE(button("priorPageButton")->isEnabled());
    button("lastPageButton")->click();
    EXPECT_EQ(preview.currentPage(), n);
    EXPECT_FALSE(button("nextPageButton")->isEnabled());
    button("priorPageButton")->click();
    EXPECT_EQ(preview.currentPage(), n - 1);
    button("firstPageButton")->click();
    EXPECT_EQ(counter(), QStringLiteral("صفحة 1 من %1").arg(n));
    // One signal per move, with page numbers counted from 1. For a report of 3 pages the list is
    // 2, 3, 2, 1.
    EXPECT_EQ(changes, (QList<int> { 2, n, n - 1, 1 }));

    // The page shown is the renderer's page, not a stale one.
    button("nextPageButton")->click();
    const QImage shown = preview.pageImage();
    // The renderer counts pages from 0, so index 1 is the preview's page 2. Resolution and pixel
    // ratio must be the preview's own, or the two images would differ in size even with the same
    // content.
    EXPECT_EQ(shown,
        ReportRenderer::renderPage(document, 1, preview.logicalDpiX() * preview.zoom(),
            preview.devicePixelRatioF()));
}

TEST_F(ReportPreviewTest, ZoomsAndFitsThePageInTheWindow)
{
    auto* area = preview.findChild<QScrollArea*>("pageArea");
    ASSERT_TRUE(area);
    ASSERT_TRUE(preview.fitsPage());
    const QSize viewport = area->viewport()->size();
    // The image is held in device pixels while the viewport is measured in logical ones, so sizes
    // are compared after dividing by the pixel ratio.
    const QSizeF fitted = preview.pageImage().deviceIndependentSize();
    EXPECT_LE(fitted.height(), viewport.height());
    EXPECT_LE(fitted.width(), viewport.width());
    // The page must also fill the height to within 40 pixels; without this a tiny page would pass
    // as fitted.
    EXPECT_GT(fitted.height(), viewport.height() - 40);

    const qreal fitZoom = preview.zoom();
    button("zoomInButton")->click();
    EXPECT_FALSE(preview.fitsPage());
    EXPECT_NEAR(preview.zoom(), fitZoom * 1.25, 1e-9);
    // Two pixels of slack, because an image has whole pixels while the zoom does not.
    EXPECT_NEAR(preview.pageImage().deviceIndependentSize().height(), fitted.height() * 1.25, 2);
    button("zoomOutButton")->click();
    button("zoomOutButton")->click();
    // One step in and two steps out leave one step below the fit: a fit of 0.80 goes to 1.00, back
    // to 0.80, then to 0.64.
    EXPECT_NEAR(preview.zoom(), fitZoom / 1.25, 1e-9);

    // Fitting follows the window's size.
    button("fitButton")->click();
    preview.resize(900, 900);
    // Lets the pending resize and layout events arrive before the zoom is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview.fitsPage());
    EXPECT_GT(preview.zoom(), fitZoom);
}

TEST_F(ReportPreviewTest, SavesThePdfAndKeepsAnOlderFileWhenItCannot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(preview.saveAsPdf(path));
    EXPECT_EQ(pdfPageCount(readPdf(path)), document.pageCount());
    EXPECT_FALSE(QFile::exists(path + ".part"));

    // Saving again replaces the file.
    preview.setDocument(ReportSample::report.build());
    ASSERT_TRUE(preview.saveAsPdf(path));
    EXPECT_EQ(pdfPageCount(readPdf(path)), document.pageCount());

    // The parent folder does not exist, so the save has to report failure through its return
    // value.
    EXPECT_FALSE(preview.saveAsPdf(dir.filePath("no/such/folder/report.pdf")));

    // A document without pages counts from 0 rather than 1, disables saving and printing, and
    // leaves no file behind when saving is called directly.
    ReportPreview empty;
    empty.setDocument(ReportDocument());
    EXPECT_EQ(empty.counterText(), QStringLiteral("صفحة 0 من 0"));
    EXPECT_FALSE(empty.findChild<QAbstractButton*>("saveButton")->isEnabled());
    EXPECT_FALSE(empty.findChild<QAbstractButton*>("printButton")->isEnabled());
    EXPECT_FALSE(empty.saveAsPdf(dir.filePath("empty.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf")));
}

// A layout still running: page 1 at once, the count growing with "…", paging forward driving
// the layout, the last page once it is known, and the very pages of a build at once.
TEST_F(ReportPreviewTest, ShowsPagesOfARunningLayoutAsTheyCome)
{
    const int n = document.pageCount();
    preview.lastPage();
    // Taken before the layout starts and at the zoom the window keeps through the test, so it can
    // be compared pixel by pixel with the last page of the finished layout.
    const QImage lastAtOnce = preview.pageImage();

    ReportLayoutJob* job = report.startLayout();
    // Becomes null when the job is destroyed, which shows below that the preview has disposed of
    // it.
    QPointer<ReportLayoutJob> watched(job);
    ASSERT_TRUE(job->waitForPages(1));
    preview.setLayout(job);
    EXPECT_TRUE(preview.isLayingOut());
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(counter(), QStringLiteral("صفحة 1 من 1…"));
    EXPECT_FALSE(preview.pageImage().isNull());
    // Page 1 is the last page known so far, yet paging on stays possible because the layout may
    // still add pages.
    EXPECT_TRUE(button("nextPageButton")->isEnabled());
    EXPECT_TRUE(button("lastPageButton")->isEnabled());

    // No events are processed between this click and the checks, so the click itself has to carry
    // the layout on until page 2 exists.
    button("nextPageButton")->click();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(counter(), QStringLiteral("صفحة 2 من 2…"));

    // The page stays at 2 for now; the jump to page n is made once the layout has ended in the
    // loop below.
    button("lastPageButton")->click(); // waits for the end without holding the window
    EXPECT_EQ(preview.currentPage(), 2);
    // Bounds the wait to 30 seconds, so a layout that never ends fails the checks instead of
    // hanging the test run.
    const QDeadlineTimer limit(30000);
    while (preview.isLayingOut() && !limit.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_FALSE(preview.isLayingOut());
    EXPECT_EQ(preview.currentPage(), n);
    EXPECT_EQ(counter(), QStringLiteral("صفحة %1 من %1").arg(n));
    EXPECT_EQ(preview.pageImage(), lastAtOnce);
    // Calling processEvents() in a local loop, outside a running event loop, does not carry out
    // deferred deletes, so they are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()); // the job is gone, its document is the preview's
}

TEST_F(ReportPreviewTest, SavingFinishesTheLayoutAndClosingStopsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ReportLayoutJob* job = report.startLayout();
    ASSERT_TRUE(job->waitForPages(1));
    preview.setLayout(job);
    // Only one page was awaited, so the full page count in the file shows that saving ran the
    // layout to its end first.
    ASSERT_TRUE(preview.saveAsPdf(path));
    EXPECT_EQ(pdfPageCount(readPdf(path)), document.pageCount());
    EXPECT_EQ(preview.pageCount(), document.pageCount());

    // A record other than the first, set before the layout starts, so that putting the table back
    // can be told from leaving it at the start.
    master.setRecNo(4);
    job = report.startLayout();
    QPointer<ReportLayoutJob> watched(job);
    ASSERT_TRUE(job->waitForPages(1));
    preview.setLayout(job);
    preview.close();
    EXPECT_FALSE(preview.isLayingOut());
    EXPECT_EQ(master.recNo(), 4);
    EXPECT_FALSE(master.controlsDisabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(preview.pageCount(), 1); // what was final when it closed

    // Stopped by another run of its report: the preview says the count is all there is.
    preview.show();
    job = report.startLayout();
    ASSERT_TRUE(job->waitForPages(1));
    preview.setLayout(job);
    ASSERT_TRUE(preview.isLayingOut());
    // Called for its side effect: a new run of the report stops the layout in progress, and its
    // result is not used. The counter then loses its "…" and the layout can no longer be finished.
    report.build();
    EXPECT_FALSE(preview.isLayingOut());
    EXPECT_EQ(counter(), QStringLiteral("صفحة 1 من %1").arg(preview.pageCount()));
    EXPECT_FALSE(preview.finishLayout());
}

// While the layout runs on the event loop the bar tells pages and records done of their
// total; the stop button ends it at once, the pages laid out stay to be seen, and printing
// them first says the report is incomplete.
TEST_F(ReportPreviewTest, ShowsTheProgressAndStopsKeepingThePagesLaidOut)
{
    ScriptedDialogs dialogs;
    master.setRecNo(7);
    ReportLayoutJob* job = report.startLayout();
    job->setSliceMilliseconds(0); // a record a turn, so that the test sees it move
    ASSERT_TRUE(job->waitForPages(1));
    preview.setLayout(job);
    preview.setRecordsName(QStringLiteral("الآيات"));
    auto* bar = preview.findChild<QProgressBar*>("reportProgress");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(button("reportStop")->isEnabled());
    // The total is the 30 master records written by the fixture; notes are not counted.
    EXPECT_EQ(bar->maximum(), 30);
    int last = bar->value();
    EXPECT_GT(last, 0);

    QList<int> seen;
    const QDeadlineTimer limit(30000);
    // Stops at the first turn that makes page 2 final, while records are still left. The text and
    // page counts expected below rely on exactly 2 pages.
    while (preview.pageCount() < 2 && preview.isLayingOut() && !limit.hasExpired()) {
        QCoreApplication::processEvents();
        // Keeps only changes of the value, so the sorted check below means that the bar never
        // moves backwards.
        if (bar->value() != last)
            seen << (last = bar->value());
    }
    ASSERT_TRUE(preview.isLayingOut());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(bar->format(), QStringLiteral("الصفحات 2، الآيات %1 من 30…").arg(bar->value()));

    button("reportStop")->click();
    EXPECT_FALSE(preview.isLayingOut());
    EXPECT_EQ(master.recNo(), 7);
    EXPECT_FALSE(master.controlsDisabled());
    const int kept = preview.pageCount();
    const int done = bar->value();
    EXPECT_EQ(kept, 2);
    EXPECT_LT(done, 30);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(); // nothing goes on behind the window
    EXPECT_EQ(preview.pageCount(), kept);
    EXPECT_FALSE(button("reportStop")->isEnabled());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->format(), QStringLiteral("أوقف الإخراج: الصفحات 2، الآيات %1 من 30").arg(done));

    button("lastPageButton")->click();
    EXPECT_EQ(preview.currentPage(), kept);
    EXPECT_EQ(counter(), QStringLiteral("صفحة 2 من 2"));
    // Compared with the preview's own partial document, since that is what the stopped layout left
    // it.
    EXPECT_EQ(preview.pageImage(),
        ReportRenderer::renderPage(preview.document(), 1, preview.logicalDpiX() * preview.zoom(),
            preview.devicePixelRatioF()));

    // The answer has to be queued before the click, because the question is asked during it.
    // Declining ends the printing there, hence a single dialog entry.
    dialogs.queueAnswer(false);
    button("printButton")->click();
    ASSERT_EQ(dialogs.entries().size(), 1);
    EXPECT_EQ(dialogs.entries()[0].kind, ScriptedDialogs::Kind::Question);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("غير مكتمل"))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("بعد 2 صفحة")));
    QTemporaryDir dir;
    EXPECT_FALSE(preview.saveAsPdf(dir.filePath("report.pdf"))); // the whole report only
    EXPECT_FALSE(QFile::exists(dir.filePath("report.pdf")));

    // A whole report has no progress to show.
    preview.setDocument(document);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ReportPreviewTest, PrintingWithoutThePrintPluginSaysWhichLibraryIsMissing)
{
    ScriptedDialogs dialogs;
    QTemporaryDir empty;
    Plugins::setFolderOverride(empty.path());
    button("printButton")->click();
    // The override is taken back before the first ASSERT, which leaves the test at once on failure
    // and would otherwise let the empty folder affect later tests.
    Plugins::setFolderOverride({});
    ASSERT_EQ(dialogs.entries().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("تعذرت الطباعة")))
        << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(empty.filePath(QStringLiteral("libtovanel-print.so"))));
}
