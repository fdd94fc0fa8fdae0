#pragma once

#include "platform/report/ReportDocument.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>

class BandedReport;
class ReportPager;

// A report laid out in slices on the event loop, so that its first pages can be shown (and
// the window stays responsive) while the rest is laid out. Made by BandedReport::startLayout().
//
// Each slice lays out master records for a few milliseconds; pagesAdded() tells of pages
// that have become final, finished() of the whole document. Whoever needs a page sooner
// (paging forward, printing) drives the layout itself with waitForPages() or finish().
//
// Errors of the datasets and the before-print handlers stop the layout; the error is kept
// (rethrowError()) and failed() is emitted. A stopped or failed layout keeps the pages it
// has. Stopping, or destroying the job, puts the report's datasets back at once.
//
// What is done and what remains: pageCount(), and the master records laid out of all the
// master holds (recordsDone(), recordCount()); progressed() tells of each change.
class ReportLayoutJob : public QObject {
    Q_OBJECT
public:
    ~ReportLayoutJob() override;

    // Run on the whole document when the last page is laid out, before it is final.
    using Finisher = std::function<void(ReportDocument&)>;
    void setFinisher(Finisher finisher) { m_finisher = std::move(finisher); }

    // Milliseconds of layout per turn of the event loop.
    void setSliceMilliseconds(int ms) { m_sliceMs = ms; }
    int sliceMilliseconds() const { return m_sliceMs; }

    bool isRunning() const { return m_pager != nullptr; }
    bool isFinished() const { return m_finished; }
    bool isStopped() const { return !m_pager && !m_finished; } // by stop() or an error
    bool hasFailed() const { return bool(m_error); }
    void rethrowError() const; // the error that stopped the layout, if any

    // Final pages so far: all of them once finished.
    int pageCount() const;
    // The document as far as it is laid out; its pages below pageCount() are final. Only
    // those may be drawn, and a page count printed on them is the final one only once
    // finished.
    const ReportDocument& document() const;
    // The master's records when the layout started (0 without a master or records), and how
    // many of them are laid out so far; the page being filled may still hold the last ones.
    int recordCount() const { return m_recordCount; }
    int recordsDone() const;
    ReportDocument takeDocument(); // once finished; the job keeps an empty one

    // Lays out until `pages` pages are final or the report ends; false when the layout stopped
    // or failed before that.
    bool waitForPages(int pages);
    bool finish(); // to the end; false when stopped or failed
    void stop();

signals:
    void pagesAdded(int pageCount);
    void finished();
    void failed();
    void stopped(); // by stop(), its report's next run or the report's end
    void progressed(int pageCount, int recordsDone, int recordCount);

private:
    friend class BandedReport;
    ReportLayoutJob(BandedReport& report, QObject* parent);
    void start();
    void slice();
    // One step of the pager with its errors caught; false when the layout has ended.
    bool step(const QDeadlineTimer& deadline);
    void publish();
    void keepFinalPages(); // ends the pager, keeping the pages it had finished

    std::unique_ptr<ReportPager> m_pager;
    ReportDocument m_document; // once the pager has ended
    Finisher m_finisher;
    QTimer m_timer;
    int m_sliceMs = 20;
    int m_published = 0;
    int m_recordCount = 0;
    int m_recordsDone = 0; // once the pager has ended
    int m_recordsPublished = 0;
    bool m_finished = false;
    std::exception_ptr m_error;
};
