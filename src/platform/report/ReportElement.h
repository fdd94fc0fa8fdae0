#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class Dataset;

// One thing printed in a band: a fixed text, the text of a field of the band's record, a
// piece of system data (page number, date, report title...), a line or a frame.
//
// Geometry is in millimetres from the band's top left corner, whatever the text direction.
// Horizontal alignment follows the widget convention: AlignLeading/AlignTrailing (and plain
// AlignLeft/AlignRight, which have the same values) are relative to the text direction, so in
// right-to-left text "leading" is the right edge; add AlignAbsolute for a fixed side.
class ReportElement {
public:
    enum class Kind { StaticText, FieldText, SystemData, HorizontalLine, VerticalLine, Frame };
    enum class SystemField { PageNumber, PageCount, Date, Time, DateTime, ReportTitle, RecordNumber };

    ReportElement(Kind kind, const QString& name, const QRectF& rectMm);

    Kind kind() const { return m_kind; }
    bool isText() const;
    const QString& name() const { return m_name; }

    const QRectF& rect() const { return m_rect; }
    ReportElement& setRect(const QRectF& rectMm);

    // Static text: the text printed. System data: a prefix printed before the value.
    const QString& text() const { return m_text; }
    ReportElement& setText(const QString& text);

    // Field text: the field read from the current record of the dataset (the band's own
    // dataset when none is set). A field holding rich text prints as its plain text.
    const QString& fieldName() const { return m_fieldName; }
    ReportElement& setFieldName(const QString& field);
    Dataset* dataset() const { return m_dataset; }
    ReportElement& setDataset(Dataset* dataset);

    SystemField systemField() const { return m_systemField; }
    ReportElement& setSystemField(SystemField field);

    const QFont& font() const { return m_font; }
    ReportElement& setFont(const QFont& font);
    const QColor& color() const { return m_color; } // text or line colour
    ReportElement& setColor(const QColor& color);
    const QColor& fillColor() const { return m_fill; } // frames; invalid = no fill
    ReportElement& setFillColor(const QColor& color);
    qreal penWidth() const { return m_penWidth; } // mm
    ReportElement& setPenWidth(qreal mm);

    Qt::Alignment alignment() const { return m_alignment; }
    ReportElement& setAlignment(Qt::Alignment alignment);
    // The element's own direction; unset, the report's direction applies.
    bool hasTextDirection() const { return m_hasDirection; }
    Qt::LayoutDirection textDirection() const { return m_direction; }
    ReportElement& setTextDirection(Qt::LayoutDirection direction);

    bool wordWrap() const { return m_wordWrap; }
    ReportElement& setWordWrap(bool on);
    // A stretching text grows downwards with its lines, and its band grows with it.
    bool stretches() const { return m_stretch; }
    ReportElement& setStretch(bool on);
    // Lines holding vowel or Quranic marks get this multiple of their natural height, so that
    // the marks of one line do not touch the letters of the next.
    qreal markedLineHeight() const { return m_markedLineHeight; }
    ReportElement& setMarkedLineHeight(qreal factor);

    // The alignment on the page: left, right, centre or justified (with AlignAbsolute), plus
    // the vertical part unchanged.
    Qt::Alignment visualAlignment(Qt::LayoutDirection direction) const;
    static Qt::Alignment visualAlignment(Qt::Alignment alignment, Qt::LayoutDirection direction);

private:
    Kind m_kind;
    QString m_name;
    QRectF m_rect;
    QString m_text;
    QString m_fieldName;
    Dataset* m_dataset = nullptr;
    SystemField m_systemField = SystemField::PageNumber;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_fill;
    qreal m_penWidth = 0.25;
    Qt::Alignment m_alignment = Qt::AlignLeading | Qt::AlignTop;
    Qt::LayoutDirection m_direction = Qt::RightToLeft;
    bool m_hasDirection = false;
    bool m_wordWrap = true;
    bool m_stretch = false;
    qreal m_markedLineHeight = 1.3;
};
