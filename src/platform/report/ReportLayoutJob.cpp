/*
 * Drives a ReportPager from a zero-interval timer and reports its progress by signals. The timer,
 * waitForPages() and finish() all go through step(), which advances the pager and lets publish()
 * announce what changed. A null m_pager means the layout has ended: the document and the counts
 * then come from the job's own members, which must be filled before the pager is dropped.
 */
#include "platform/report/ReportLayoutJob.h"

#include "platform/report/BandedReport.h"
#include "platform/report/ReportPager.h"
#include "platform/table/Dataset.h"

ReportLayoutJob::ReportLayoutJob(BandedReport& report, QObject* parent)
    : QObject(parent)
    , m_pager(std::make_unique<ReportPager>(report))
{
    const Dataset* master = report.dataset();
    m_recordCount = master && master->isOpen() ? master->recordCount() : 0;
    // Zero: a slice whenever the event loop has nothing else to do.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ReportLayoutJob::slice);
}

ReportLayoutJob::~ReportLayoutJob() { stop(); }

void ReportLayoutJob::start()
{
    // The page headers and the title; errors here reach the caller as with build().
    m_pager->start();
    // A report with nothing to print is already finished here, so finished() is emitted before
    // start() returns and the timer never runs.
    if (m_pager->isFinished())
        publish();
    else
        m_timer.start();
}

const ReportDocument& ReportLayoutJob::document() const { return m_pager ? m_pager->document() : m_document; }

int ReportLayoutJob::recordsDone() const { return m_pager ? m_pager->recordsWalked() : m_recordsDone; }

int ReportLayoutJob::pageCount() const { return m_pager ? m_pager->completePages() : m_document.pageCount(); }

ReportDocument ReportLayoutJob::takeDocument() { return std::move(m_document); }

void ReportLayoutJob::rethrowError() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

bool ReportLayoutJob::step(const QDeadlineTimer& deadline)
{
    if (!m_pager)
        return false;
    try {
        m_pager->advance(deadline);
    } catch (...) {
        m_error = std::current_exception();
        m_timer.stop();
        // The pager has put the datasets back; what it laid out stays, short of the page it
        // was filling.
        keepFinalPages();
        emit failed();
        return false;
    }
    publish();
    // The pager is gone if publish() finished the layout or a connected slot stopped it.
    return m_pager != nullptr;
}

void ReportLayoutJob::publish()
{
    bool justFinished = false;
    if (m_pager && m_pager->isFinished()) {
        m_timer.stop();
        m_recordsDone = m_pager->recordsWalked();
        m_document = m_pager->takeDocument();
        m_pager.reset();
        // The finisher runs before the page count is read below, so pages it adds or removes are
        // counted in the signals.
        if (m_finisher)
            m_finisher(m_document);
        m_finished = true;
        justFinished = true;
    }
    const int pages = pageCount();
    const int records = recordsDone();
    const bool moved = pages != m_published || records != m_recordsPublished;
    m_recordsPublished = records;
    if (pages != m_published) {
        // Stored before emitting: a slot that drives the layout further does not get the same
        // count announced twice.
        m_published = pages;
        emit pagesAdded(pages);
    }
    if (moved)
        emit progressed(pages, records, m_recordCount);
    if (justFinished)
        emit finished();
}

void ReportLayoutJob::keepFinalPages()
{
    m_recordsDone = m_pager->recordsWalked();
    m_document = m_pager->takeDocument();
    // The last page was still being filled: with 5 pages begun, 4 are kept. With none begun the
    // count stays at 0.
    const int complete = std::max(0, m_document.pageCount() - 1);
    while (m_document.pageCount() > complete)
        m_document.removeLastPage();
    m_pager.reset();
}

void ReportLayoutJob::slice() { step(QDeadlineTimer(m_sliceMs)); }

bool ReportLayoutJob::waitForPages(int pages)
{
    while (m_pager && pageCount() < pages) {
        // A record at a time, so that no more is laid out than the pages asked for.
        if (!step(QDeadlineTimer(0)))
            break;
    }
    return pageCount() >= pages || m_finished;
}

bool ReportLayoutJob::finish()
{
    while (m_pager) {
        if (!step(QDeadlineTimer(QDeadlineTimer::Forever)))
            break;
    }
    return m_finished;
}

void ReportLayoutJob::stop()
{
    m_timer.stop();
    if (!m_pager)
        return;
    // The pager is stopped first, which restores the datasets; by the time stopped() is emitted
    // they are back and the document is in the job.
    m_pager->stop();
    keepFinalPages();
    emit stopped();
}
