/*
 * Holds the page setup, the bands and the dataset of a report, and runs its layout either in one
 * go or as a job on the event loop. Both ways, and the destructor, first stop a job still running,
 * because two walks would move the same datasets.
 */
#include "platform/report/BandedReport.h"

#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportPager.h"

BandedReport::BandedReport() = default;

BandedReport::~BandedReport()
{
    // A job that outlives the report must not walk bands and datasets that are gone.
    stopLayout();
}

QSizeF BandedReport::pageSizeMm() const
{
    const QSizeF size = m_pageSize.size(QPageSize::Millimeter);
    // A5 is 148 x 210 mm, so landscape gives 210 x 148. With the default margins a portrait band
    // is 148 - 5 - 5 = 138 mm wide.
    return m_orientation == QPageLayout::Landscape ? size.transposed() : size;
}

qreal BandedReport::bandWidth() const { return pageSizeMm().width() - m_margins.left() - m_margins.right(); }

ReportBand& BandedReport::addBand(ReportBand::Kind kind, const QString& name, qreal heightMm)
{
    // Held by pointer, so the returned reference stays valid when later bands make the vector
    // grow.
    m_bands.push_back(std::make_unique<ReportBand>(kind, name, heightMm));
    return *m_bands.back();
}

ReportBand* BandedReport::band(const QString& name) const
{
    for (const auto& band : m_bands) {
        if (band->name().compare(name, Qt::CaseInsensitive) == 0)
            return band.get();
    }
    return nullptr;
}

QList<ReportBand*> BandedReport::bands() const
{
    QList<ReportBand*> list;
    for (const auto& band : m_bands)
        list << band.get();
    return list;
}

QList<ReportBand*> BandedReport::bands(ReportBand::Kind kind) const
{
    QList<ReportBand*> list;
    for (const auto& band : m_bands) {
        if (band->kind() == kind)
            list << band.get();
    }
    return list;
}

ReportElement* BandedReport::element(const QString& name) const
{
    // When several bands have an element of this name, the band added first wins.
    for (const auto& band : m_bands) {
        if (ReportElement* element = band->element(name))
            return element;
    }
    return nullptr;
}

ReportDocument BandedReport::build()
{
    stopLayout();
    return ReportPager(*this).run();
}

ReportLayoutJob* BandedReport::startLayout(QObject* parent)
{
    stopLayout();
    auto* job = new ReportLayoutJob(*this, parent);
    try {
        job->start();
    } catch (...) {
        // Until start() succeeds neither m_job nor the caller knows the job, so it is deleted here
        // before the error goes on.
        delete job;
        throw;
    }
    m_job = job;
    return job;
}

void BandedReport::stopLayout()
{
    // The QPointer is null if the job's parent has already deleted it. The job is stopped but not
    // deleted, as it belongs to that parent.
    if (m_job)
        m_job->stop();
    m_job = nullptr;
}
