/*
 * Holds what a report designer sets for one printed element and hands it back to the layout code.
 * The setters store their value and return the element, so that calls can be chained; two of them
 * also adjust or interpret what they are given. Alignment is kept as it was set and turned into a
 * side of the page on request, once the text direction is known.
 */
#include "platform/report/ReportElement.h"

ReportElement::ReportElement(Kind kind, const QString& name, const QRectF& rectMm)
    : m_kind(kind)
    , m_name(name)
    , m_rect(rectMm)
{ }

bool ReportElement::isText() const
{
    return m_kind == Kind::StaticText || m_kind == Kind::FieldText || m_kind == Kind::SystemData;
}

ReportElement& ReportElement::setRect(const QRectF& rectMm)
{
    m_rect = rectMm;
    return *this;
}

ReportElement& ReportElement::setText(const QString& text)
{
    m_text = text;
    return *this;
}

ReportElement& ReportElement::setFieldName(const QString& field)
{
    m_fieldName = field;
    return *this;
}

ReportElement& ReportElement::setDataset(Dataset* dataset)
{
    m_dataset = dataset;
    return *this;
}

ReportElement& ReportElement::setSystemField(SystemField field)
{
    m_systemField = field;
    return *this;
}

ReportElement& ReportElement::setFont(const QFont& font)
{
    m_font = font;
    return *this;
}

ReportElement& ReportElement::setColor(const QColor& color)
{
    m_color = color;
    return *this;
}

ReportElement& ReportElement::setFillColor(const QColor& color)
{
    m_fill = color;
    return *this;
}

ReportElement& ReportElement::setPenWidth(qreal mm)
{
    m_penWidth = mm;
    return *this;
}

ReportElement& ReportElement::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    return *this;
}

ReportElement& ReportElement::setTextDirection(Qt::LayoutDirection direction)
{
    m_direction = direction;
    // LayoutDirectionAuto clears an earlier choice: the element then follows the direction passed
    // to visualAlignment().
    m_hasDirection = direction != Qt::LayoutDirectionAuto;
    return *this;
}

ReportElement& ReportElement::setWordWrap(bool on)
{
    m_wordWrap = on;
    return *this;
}

ReportElement& ReportElement::setStretch(bool on)
{
    m_stretch = on;
    return *this;
}

ReportElement& ReportElement::setMarkedLineHeight(qreal factor)
{
    // Marked lines may be spread but not squeezed: 0.8 is stored as 1.0, 1.3 as it is.
    m_markedLineHeight = factor < 1.0 ? 1.0 : factor;
    return *this;
}

Qt::Alignment ReportElement::visualAlignment(Qt::LayoutDirection direction) const
{
    return visualAlignment(m_alignment, m_hasDirection ? m_direction : direction);
}

Qt::Alignment ReportElement::visualAlignment(Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    Qt::Alignment result;
    if (horizontal & Qt::AlignHCenter) {
        result = Qt::AlignHCenter;
    } else if (horizontal & Qt::AlignJustify) {
        result = Qt::AlignJustify;
    } else {
        const bool right = horizontal & Qt::AlignRight;
        // In right-to-left text AlignLeft (leading) gives right = false and swap = true, hence the
        // right edge; AlignRight gives true and true, hence the left. With AlignAbsolute there is
        // no swap.
        const bool swap = !(horizontal & Qt::AlignAbsolute) && direction == Qt::RightToLeft;
        result = (right != swap) ? Qt::AlignRight : Qt::AlignLeft;
    }
    // AlignAbsolute marks the side as resolved, so passing the result through again does not
    // mirror it.
    return result | Qt::AlignAbsolute | (vertical ? vertical : Qt::AlignTop);
}
