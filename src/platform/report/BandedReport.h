#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class Dataset;
class QObject;
class ReportLayoutJob;

// A banded report over a master dataset: the bands (see ReportBand), the page, the report
// title and the dataset. build() walks the master from its first record to its end (and each
// sub-detail's dataset under every master record), runs the before-print handlers as the
// bands come, and lays the result out in pages.
//
// The datasets belong to the caller. While the report walks them their data links are
// suspended, and afterwards every dataset is back on the record it stood on; their own
// afterScroll handlers do run for each visited record (details follow their master that way).
//
// A master without records gives no page at all, unless printIfEmpty is set; when records
// exist but every band is skipped, the report is the first page with its title.
class BandedReport {
public:
    BandedReport();
    ~BandedReport();
    BandedReport(const BandedReport&) = delete;
    BandedReport& operator=(const BandedReport&) = delete;

    // Page: A5 portrait with 5 mm margins unless told otherwise.
    void setPageSize(const QPageSize& size) { m_pageSize = size; }
    const QPageSize& pageSize() const { return m_pageSize; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setMargins(const QMarginsF& mm) { m_margins = mm; }
    const QMarginsF& margins() const { return m_margins; }
    QSizeF pageSizeMm() const; // oriented
    qreal bandWidth() const; // mm between the side margins

    // The title printed by ReportTitle system data, and the name of the printed document.
    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }
    // The name of the printed document when it is not the title.
    void setDocumentName(const QString& name) { m_documentName = name; }
    const QString& documentName() const { return m_documentName; }

    // The direction of text elements that do not set their own; right to left by default.
    void setLayoutDirection(Qt::LayoutDirection direction) { m_direction = direction; }
    Qt::LayoutDirection layoutDirection() const { return m_direction; }

    void setDataset(Dataset* master) { m_dataset = master; }
    Dataset* dataset() const { return m_dataset; }

    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    bool printIfEmpty() const { return m_printIfEmpty; }

    // The moment printed by Date/Time system data; unset, the moment build() runs.
    void setDate(const QDateTime& when) { m_date = when; }
    const QDateTime& date() const { return m_date; }

    // Bands print in the order of their kind (see ReportBand); bands of one kind in the order
    // they were added.
    ReportBand& addBand(ReportBand::Kind kind, const QString& name, qreal heightMm);
    ReportBand* band(const QString& name) const; // nullptr when absent
    QList<ReportBand*> bands() const;
    QList<ReportBand*> bands(ReportBand::Kind kind) const;
    // A band's element by name, searched in every band; nullptr when absent.
    ReportElement* element(const QString& name) const;

    // Runs the report. Errors of the datasets (a missing field...) and of the handlers leave
    // the datasets restored and reach the caller.
    ReportDocument build();

    // Starts laying the report out on the event loop (see ReportLayoutJob); the page headers
    // and the title are laid out at once, and their errors reach the caller. The job belongs
    // to `parent`. One run at a time walks the datasets: starting a layout or a build()
    // stops the layout still running, and so does destroying the report.
    ReportLayoutJob* startLayout(QObject* parent = nullptr);
    void stopLayout();

private:
    QPageSize m_pageSize { QPageSize::A5 };
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins { 5, 5, 5, 5 };
    QString m_title;
    QString m_documentName;
    Qt::LayoutDirection m_direction = Qt::RightToLeft;
    Dataset* m_dataset = nullptr;
    bool m_printIfEmpty = false;
    QDateTime m_date;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    QPointer<ReportLayoutJob> m_job;
};
