#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTextLayout.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QVector>
#include <memory>

class BandedReport;
class ReportBand;
class Dataset;

// Runs a banded report once: walks its datasets, asks each band whether it prints, measures
// the bands that do and places them on pages. Used through BandedReport::build() (all at
// once) and ReportLayoutJob (a master record at a time, so that the first pages can be shown
// while the rest is laid out).
//
// Between start() and the end of the walk the datasets stand where the walk left them, with
// their data links suspended; they are put back when the walk ends, fails or is stopped (at
// the latest when the pager is destroyed). Nothing else may move them meanwhile.
//
// Paging rules:
//  - page headers at the top of every page, page footers at the bottom (their designed
//    height is kept free on every page);
//  - a detail that keeps together moves with its sub-details to a new page when they do not
//    fit in what is left of the page but fit on an empty one; when they cannot fit on any
//    page, at least the detail and its first sub-detail start on the same page;
//  - a band that does not fit in what is left goes to the next page; a band taller than a
//    page is cut between lines of its text and continued on the following pages.
class ReportPager {
public:
    explicit ReportPager(BandedReport& report);
    ~ReportPager();
    ReportPager(const ReportPager&) = delete;
    ReportPager& operator=(const ReportPager&) = delete;

    ReportDocument run(); // the whole report

    // The report step by step. start() lays out the page headers and the title; advance()
    // goes on, a master record at a time, until the report is finished or the deadline has
    // passed (at least one record each call). Errors of the datasets and handlers reach the
    // caller and stop the walk.
    void start();
    bool advance(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    bool isFinished() const { return m_phase == Phase::Finished; }
    bool isStopped() const { return m_phase == Phase::Stopped; }
    void stop(); // ends the walk where it is and puts the datasets back
    // The pages that are final: all of them once finished, else all but the one being filled.
    int completePages() const;
    int recordsWalked() const { return m_recordsWalked; } // master records laid out so far
    const ReportDocument& document() const { return m_document; }
    ReportDocument takeDocument() { return std::move(m_document); }

private:
    enum class Phase { Idle, Walking, Finished, Stopped };
    class Restorer;

    struct MeasuredItem {
        ReportDocument::Item item; // in band coordinates
        QVector<ReportTextLayout::Line> lines; // text: every line of the block
    };
    struct MeasuredBand {
        ReportBand* band = nullptr;
        qreal height = 0;
        int recordNumber = 0;
        bool continued = false;
        QList<MeasuredItem> items;
    };

    void walkRecord();
    void finishWalk();
    QList<MeasuredBand> detailGroup(int recordNumber);
    bool measure(ReportBand& band, int recordNumber, MeasuredBand& out);
    QString fieldText(const ReportBand& band, const ReportElement& element) const;
    QString systemText(const ReportElement& element, int recordNumber) const;

    void startPage();
    void keepLayoutsWithinBounds();
    void finishPage();
    void newPage();
    qreal remaining() const;
    qreal bodyHeight() const;
    void placeGroup(QList<MeasuredBand>& group, bool keepTogether);
    void flow(MeasuredBand band);
    void place(const MeasuredBand& band, qreal top);
    static qreal cutPoint(const MeasuredBand& band, qreal available);
    static bool hasTextLines(const MeasuredBand& band);
    static void split(const MeasuredBand& band, qreal cut, MeasuredBand& head, MeasuredBand& tail);

    BandedReport& m_report;
    ReportDocument m_document;
    std::unique_ptr<Restorer> m_restorer;
    Phase m_phase = Phase::Idle;
    QHash<QString, std::shared_ptr<const ReportTextLayout>> m_repeatedLayouts;
    QList<qsizetype> m_keptCharacters; // per finished page: the text whose lines it keeps
    qsizetype m_keptTotal = 0;
    int m_oldestKept = 0; // pages before it keep no lines
    bool m_hasRecords = false;
    bool m_keepTogether = false;
    QDateTime m_date;
    qreal m_bandWidth = 0;
    qreal m_left = 0;
    qreal m_bodyTop = 0; // below the page headers of the page being filled
    qreal m_bodyBottom = 0; // above the space kept for the page footers
    qreal m_y = 0;
    bool m_bodyOnPage = false; // a detail, sub-detail or summary is on the page
    int m_recordNumber = 0;
    int m_recordsWalked = 0;
};
