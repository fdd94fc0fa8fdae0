/*
 * Owns the elements of one band and creates them. The public add functions go through add(), which
 * stores the element and returns a reference, so that the caller can go on setting it up. Elements
 * stay in the order they were added, and lookups return the first match.
 */
#include "platform/report/ReportBand.h"

ReportBand::ReportBand(Kind kind, const QString& name, qreal heightMm)
    : m_kind(kind)
    , m_name(name)
    , m_height(heightMm)
{ }

bool ReportBand::shouldPrint(const PrintContext& context)
{
    // The handler gets the band itself, not a copy: a text or font it changes stays changed for
    // later occurrences until something sets it again. It runs on every call, so call this once
    // per occurrence.
    return !m_beforePrint || m_beforePrint(*this, context);
}

ReportElement& ReportBand::add(ReportElement::Kind kind, const QString& name, const QRectF& rectMm)
{
    // The vector may move its pointers as it grows, but not the elements, so references handed out
    // earlier stay valid.
    m_elements.push_back(std::make_unique<ReportElement>(kind, name, rectMm));
    return *m_elements.back();
}

ReportElement& ReportBand::addStaticText(const QString& name, const QRectF& rectMm, const QString& text)
{
    return add(ReportElement::Kind::StaticText, name, rectMm).setText(text);
}

ReportElement& ReportBand::addFieldText(const QString& name, const QRectF& rectMm, const QString& field,
    Dataset* dataset)
{
    // A null dataset is passed on as it is. Nothing is looked up here, so the band's own dataset
    // can be set after its elements.
    return add(ReportElement::Kind::FieldText, name, rectMm).setFieldName(field).setDataset(dataset);
}

ReportElement& ReportBand::addSystemData(const QString& name, const QRectF& rectMm,
    ReportElement::SystemField field)
{
    return add(ReportElement::Kind::SystemData, name, rectMm).setSystemField(field);
}

ReportElement& ReportBand::addHorizontalLine(const QString& name, const QRectF& rectMm)
{
    return add(ReportElement::Kind::HorizontalLine, name, rectMm);
}

ReportElement& ReportBand::addVerticalLine(const QString& name, const QRectF& rectMm)
{
    return add(ReportElement::Kind::VerticalLine, name, rectMm);
}

ReportElement& ReportBand::addFrame(const QString& name, const QRectF& rectMm)
{
    return add(ReportElement::Kind::Frame, name, rectMm);
}

ReportElement* ReportBand::element(const QString& name) const
{
    for (const auto& element : m_elements) {
        // Names match without regard to case, so two that differ only in case hide the later one.
        if (element->name().compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    }
    return nullptr;
}

// The list is a snapshot of plain pointers; the band keeps ownership, so they must not outlive it.
QList<ReportElement*> ReportBand::elements() const
{
    QList<ReportElement*> list;
    list.reserve(qsizetype(m_elements.size()));
    for (const auto& element : m_elements)
        list << element.get();
    return list;
}
