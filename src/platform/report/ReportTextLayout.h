#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QVector>
#include <memory>
#include <vector>

class QPainter;

// The lines of one text block of a report, laid out once for measuring and again, in the
// very same way, for drawing. Layout happens at a fixed high reference resolution whatever
// the target, so a page breaks its lines identically on screen, in a PDF and on paper; the
// target only scales the result.
//
// Paragraphs are separated by '\n'. Lines with vowel or Quranic marks get a multiple of their
// natural height, the extra space shared above and below the line.
class ReportTextLayout {
public:
    struct Params {
        QString text;
        QFont font;
        qreal widthMm = 0;
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute; // visual
        Qt::LayoutDirection direction = Qt::RightToLeft;
        bool wordWrap = true;
        qreal markedLineHeight = 1.0;
    };
    struct Line {
        qreal top = 0; // mm from the top of the block
        qreal height = 0; // mm
    };

    explicit ReportTextLayout(const Params& params);
    ~ReportTextLayout();
    ReportTextLayout(const ReportTextLayout&) = delete;
    ReportTextLayout& operator=(const ReportTextLayout&) = delete;

    const QVector<Line>& lines() const { return m_lines; }
    qreal height() const; // mm; 0 for an empty text

    // Draws lines [firstLine, firstLine + lineCount) with the painter's pen; the painter's
    // coordinates are millimetres and origin is the block's top left corner. A lineCount
    // below 0 means every line from firstLine on.
    void draw(QPainter& painter, const QPointF& originMm, int firstLine = 0, int lineCount = -1) const;

    // Whether a piece of text holds combining marks (harakat, Quranic annotation signs...).
    static bool hasMarks(QStringView text);
    static qreal referenceDotsPerMm();

private:
    struct LineRef {
        int paragraph;
        int line;
    };
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    QVector<Line> m_lines;
    QVector<LineRef> m_refs;
};
