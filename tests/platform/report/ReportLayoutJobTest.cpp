// The report laid out on the event loop: its first pages before the last one, the same
// document as a build at once, and a layout stopped or failed half-way.
#include "ReportSample.h"

#include "platform/report/ReportLayoutJob.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ReportLayoutJobTest : public ::testing::Test, public ReportSample {
protected:
    // Every band and text of a page, with where it stands.
    static QStringList described(const ReportDocument& document, int page)
    {
        QStringList out;
        for (const ReportDocument::PlacedBand& band : document.page(page).bands) {
            out << QStringLiteral("%1:%2 %3,%4 %5")
                       .arg(band.name)
                       .arg(band.recordNumber)
                       .arg(band.rect.top())
                       .arg(band.rect.height())
                       .arg(band.continued);
        }
        for (const ReportDocument::Item& item : document.page(page).items) {
            out << QStringLiteral("%1/%2 %3 %4+%5 @%6")
                       .arg(item.band, item.element, document.itemText(page, item))
                       .arg(item.firstLine)
                       .arg(item.lineCount)
                       .arg(item.origin.y());
        }
        return out;
    }

    // Turns of the event loop until the job ends (or far too long has passed).
    static void runUntilEnded(const ReportLayoutJob& job)
    {
        const QDeadlineTimer limit(30000);
        while (job.isRunning() && !limit.hasExpired())
            QCoreApplication::processEvents();
    }

    // Long notes, so that some bands run over pages.
    void writeMixed(int n)
    {
        QList<QVariantList> ayas, notes;
        for (int i = 1; i <= n; ++i) {
            ayas << QVariantList { i, QStringLiteral("البقرة"), QStringLiteral("ذلك الكتاب لا ريب فيه") };
            const int words = i % 7 == 0 ? 400 : 12;
            notes << QVariantList { i, QStringLiteral("هدى للمتقين ").repeated(words) };
        }
        write(ayas, notes);
    }
};

} // namespace

TEST_F(ReportLayoutJobTest, ShowsTheFirstPageFirstAndEndsWithTheDocumentOfABuild)
{
    writeMixed(40);
    const ReportDocument whole = report.build();
    ASSERT_GT(whole.pageCount(), 8);

    master.setRecNo(3);
    std::unique_ptr<ReportLayoutJob> job(report.startLayout());
    job->setSliceMilliseconds(0); // a record per turn of the event loop
    QList<int> counts;
    int finished = 0;
    QObject::connect(job.get(), &ReportLayoutJob::pagesAdded, [&](int pages) { counts << pages; });
    QObject::connect(job.get(), &ReportLayoutJob::finished, [&] { ++finished; });

    ASSERT_TRUE(job->waitForPages(1));
    EXPECT_TRUE(job->isRunning());
    EXPECT_EQ(job->pageCount(), 1);
    EXPECT_LT(job->document().pageCount(), whole.pageCount());
    EXPECT_EQ(described(job->document(), 0), described(whole, 0));

    runUntilEnded(*job);
    ASSERT_TRUE(job->isFinished());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(counts.first(), 1);
    EXPECT_EQ(counts.last(), whole.pageCount());
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_GT(counts.size(), 2); // it grew over several turns

    const ReportDocument laid = job->takeDocument();
    ASSERT_EQ(laid.pageCount(), whole.pageCount());
    for (int page = 0; page < whole.pageCount(); ++page)
        EXPECT_EQ(described(laid, page), described(whole, page)) << page;
    EXPECT_EQ(master.recNo(), 3);
    EXPECT_FALSE(master.controlsDisabled());
    EXPECT_FALSE(detail.controlsDisabled());
}

// However the layout ends early, the datasets are back where they stood, the pages that were
// final stay, and the event loop lays out nothing more.
TEST_F(ReportLayoutJobTest, StoppedHalfWayPutsTheDatasetsBackAndKeepsItsFinalPages)
{
    writeMixed(40);
    const ReportDocument whole = report.build();
    enum class How { Stop, AnotherBuild, AnotherLayout, DeleteJob };
    for (How how : { How::Stop, How::AnotherBuild, How::AnotherLayout, How::DeleteJob }) {
        master.setRecNo(5);
        detail.first();
        auto* job = report.startLayout();
        ASSERT_TRUE(job->waitForPages(3));
        const int final = job->pageCount(); // a long record may have finished several at once
        ASSERT_GE(final, 3);
        ASSERT_LT(final, whole.pageCount());
        int added = 0;
        QObject::connect(job, &ReportLayoutJob::pagesAdded, [&] { ++added; });
        std::unique_ptr<ReportLayoutJob> other;
        switch (how) {
        case How::Stop:
            job->stop();
            break;
        case How::AnotherBuild:
            EXPECT_EQ(report.build().pageCount(), whole.pageCount());
            break;
        case How::AnotherLayout:
            other.reset(report.startLayout());
            break;
        case How::DeleteJob:
            delete job;
            job = nullptr;
            break;
        }
        const int how_ = int(how);
        if (job) {
            EXPECT_TRUE(job->isStopped()) << how_;
            EXPECT_EQ(job->pageCount(), final) << how_;
            EXPECT_EQ(job->document().pageCount(), final) << how_;
            EXPECT_EQ(described(job->document(), final - 1), described(whole, final - 1)) << how_;
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(added, 0) << how_;
            EXPECT_FALSE(job->waitForPages(final + 1)) << how_;
        }
        if (how == How::AnotherLayout) {
            // The new layout walks from the start, as if the first had never run.
            ASSERT_TRUE(other->finish());
            EXPECT_EQ(other->pageCount(), whole.pageCount());
        }
        EXPECT_EQ(master.recNo(), 5) << how_;
        EXPECT_FALSE(master.controlsDisabled()) << how_;
        EXPECT_FALSE(detail.controlsDisabled()) << how_;
        delete job;
    }
}

TEST_F(ReportLayoutJobTest, ErrorHalfWayStopsTheLayoutAndIsKeptForTheCaller)
{
    writeMixed(40);
    report.band("sub")->setBeforePrint([](ReportBand&, const ReportBand::PrintContext& c) {
        if (c.recordNumber == 30)
            throw std::runtime_error("handler failed");
        return true;
    });
    master.setRecNo(2);
    std::unique_ptr<ReportLayoutJob> job(report.startLayout());
    int failed = 0;
    QObject::connect(job.get(), &ReportLayoutJob::failed, [&] { ++failed; });
    ASSERT_TRUE(job->waitForPages(1));
    EXPECT_FALSE(job->hasFailed());

    runUntilEnded(*job);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(job->hasFailed());
    EXPECT_TRUE(job->isStopped());
    EXPECT_FALSE(job->finish());
    EXPECT_THROW(job->rethrowError(), std::runtime_error);
    EXPECT_GE(job->pageCount(), 1);
    EXPECT_EQ(master.recNo(), 2);
    EXPECT_FALSE(master.controlsDisabled());
}
