#pragma once

#include "platform/report/ReportElement.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Dataset;

// A horizontal strip of a banded report: its kind decides when it prints, its elements what.
//
//  - PageHeader / PageFooter: at the top / bottom of every page;
//  - Title: once, at the top of the first page, below the page headers;
//  - Detail: once per record of the report's master dataset;
//  - SubDetail: once per record of its own dataset, after the details of each master record
//    (the dataset follows the master through a master link set by the caller);
//  - Summary: once, after the last detail.
//
// The band is as wide as the page between its margins and at least as high as designed; it
// grows with its stretching text elements.
class ReportBand {
public:
    enum class Kind { PageHeader, Title, Detail, SubDetail, Summary, PageFooter };

    // What a before-print handler may want to know about the occurrence at hand.
    struct PrintContext {
        int pageNumber = 0; // 1-based, the page being filled
        int recordNumber = 0; // the master's record number for details and sub-details, else 0
    };
    // Returns whether the band prints for this occurrence; it may also change the band's
    // elements (text, field, font...) before they are read.
    using BeforePrint = std::function<bool(ReportBand& band, const PrintContext& context)>;

    ReportBand(Kind kind, const QString& name, qreal heightMm);
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    qreal height() const { return m_height; } // mm, as designed
    void setHeight(qreal mm) { m_height = mm; }

    // Shading of the whole band; invalid = none.
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    // The dataset a sub-detail runs over; also the default dataset of its field elements.
    Dataset* dataset() const { return m_dataset; }
    void setDataset(Dataset* dataset) { m_dataset = dataset; }

    void setBeforePrint(BeforePrint handler) { m_beforePrint = std::move(handler); }
    bool shouldPrint(const PrintContext& context); // true without a handler

    // Detail: keep this band and the sub-details of its record on one page when they fit.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }
    // Sub-detail: print also under a master record whose detail band was skipped. Off by
    // default: content is not printed without the record it belongs to.
    bool printsWhenMasterSkipped() const { return m_printsWhenMasterSkipped; }
    void setPrintsWhenMasterSkipped(bool on) { m_printsWhenMasterSkipped = on; }

    ReportElement& addStaticText(const QString& name, const QRectF& rectMm, const QString& text);
    ReportElement& addFieldText(const QString& name, const QRectF& rectMm, const QString& field,
        Dataset* dataset = nullptr);
    ReportElement& addSystemData(const QString& name, const QRectF& rectMm, ReportElement::SystemField field);
    ReportElement& addHorizontalLine(const QString& name, const QRectF& rectMm);
    ReportElement& addVerticalLine(const QString& name, const QRectF& rectMm);
    ReportElement& addFrame(const QString& name, const QRectF& rectMm);

    ReportElement* element(const QString& name) const; // nullptr when absent
    QList<ReportElement*> elements() const;

private:
    ReportElement& add(ReportElement::Kind kind, const QString& name, const QRectF& rectMm);

    Kind m_kind;
    QString m_name;
    qreal m_height;
    QColor m_color;
    Dataset* m_dataset = nullptr;
    BeforePrint m_beforePrint;
    bool m_keepTogether = false;
    bool m_printsWhenMasterSkipped = false;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};
