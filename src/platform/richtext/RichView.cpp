#include "platform/richtext/RichView.h"

#include "platform/richtext/ArabicFinder.h"
#include "platform/richtext/RtfReader.h"
#include "platform/widgets/NightLook.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

QString withNewlines(QString text)
{
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

// Walks the shown lines of a document in order; stops when the visitor returns true.
template <typename Visitor> void forEachLine(const QTextDocument* document, Visitor visit)
{
    int index = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (int i = 0, n = layout->lineCount(); i < n; ++i, ++index)
            if (visit(index, block, layout->lineAt(i)))
                return;
    }
}

} // namespace

RichView::RichView(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    // The windows give each view its own copy menu; Qt's English one never shows.
    setContextMenuPolicy(Qt::PreventContextMenu);
    applyDirection();
}

void RichView::setText(const QString& text)
{
    if (!RtfReader::isRichText(text)) {
        setPlainContent(text);
        return;
    }
    const bool layOutNow = holdLayoutOfNewText();
    RtfReader::read(text, document());
    applyDirection();
    if (m_zoom != 1.0) {
        applyZoomToDefaultFont();
        scaleDocument(m_zoom);
    }
    if (NightLook::isOn())
        applyLook();
    setTextCursor(QTextCursor(document()));
    if (layOutNow)
        layOutPendingText();
}

void RichView::setPlainContent(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(u'\r', u'\n');
    const bool layOutNow = holdLayoutOfNewText();
    // Through the document, not QTextEdit::setPlainText, which would give the new text
    // the character format at the old caret (the colour of a former link, say).
    document()->setPlainText(plain);
    applyDirection();
    if (m_zoom != 1.0)
        applyZoomToDefaultFont();
    if (NightLook::isOn())
        applyLook();
    setTextCursor(QTextCursor(document()));
    if (layOutNow)
        layOutPendingText();
}

QString RichView::plainText() const { return document()->toPlainText(); }

int RichView::textLength() const { return document()->characterCount() - 1; }

void RichView::applyDirection()
{
    QTextOption option = document()->defaultTextOption();
    if (option.textDirection() != layoutDirection()) {
        option.setTextDirection(layoutDirection());
        document()->setDefaultTextOption(option);
    }
}

void RichView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyDirection();
    // The text edit gives the document the widget's font again: at the view's zoom.
    if (event->type() == QEvent::FontChange && m_zoom != 1.0)
        applyZoomToDefaultFont();
}

QFont RichView::zoomedFont(const QFont& font) const
{
    QFont zoomed = font;
    if (font.pixelSize() > 0)
        zoomed.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * m_zoom))));
    else if (font.pointSizeF() > 0)
        zoomed.setPointSizeF(font.pointSizeF() * m_zoom);
    return zoomed;
}

void RichView::applyZoomToDefaultFont() { document()->setDefaultFont(zoomedFont(font())); }

void RichView::setZoom(double factor)
{
    if (!(factor > 0) || factor == m_zoom)
        return;
    const double ratio = factor / m_zoom;
    m_zoom = factor;
    applyZoomToDefaultFont();
    scaleDocument(ratio);
}

// Every size the text gives itself, and every fixed line height, times `ratio`. Ranges are
// gathered first: formatting through a cursor would move the fragments being walked.
void RichView::scaleDocument(double ratio)
{
    QTextDocument* doc = document();
    struct Range {
        int start, end;
        QTextCharFormat format;
    };
    std::vector<Range> ranges;
    std::vector<std::pair<int, QTextBlockFormat>> blocks;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        const int rule = bf.lineHeightType();
        if (rule == QTextBlockFormat::FixedHeight || rule == QTextBlockFormat::MinimumHeight) {
            QTextBlockFormat scaled;
            scaled.setLineHeight(bf.lineHeight() * ratio, rule);
            blocks.emplace_back(block.position(), scaled);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat cf = fragment.charFormat();
            QTextCharFormat scaled;
            bool any = false;
            if (cf.hasProperty(QTextFormat::FontPointSize) && cf.fontPointSize() > 0) {
                scaled.setFontPointSize(cf.fontPointSize() * ratio);
                any = true;
            }
            if (cf.hasProperty(QTextFormat::FontPixelSize)
                && cf.intProperty(QTextFormat::FontPixelSize) > 0) {
                scaled.setProperty(QTextFormat::FontPixelSize,
                    std::max(1, int(std::lround(cf.intProperty(QTextFormat::FontPixelSize) * ratio))));
                any = true;
            }
            if (any)
                ranges.push_back({ fragment.position(), fragment.position() + fragment.length(), scaled });
        }
    }
    if (ranges.empty() && blocks.empty())
        return;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const Range& r : ranges) {
        cursor.setPosition(r.start);
        cursor.setPosition(r.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(r.format);
    }
    for (const auto& [position, format] : blocks) {
        cursor.setPosition(position);
        cursor.mergeBlockFormat(format);
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}

void RichView::setLayoutHeld(bool held)
{
    m_layoutHoldable = true;
    m_layoutHeld = held;
    if (!held)
        layOutPendingText();
}

// A document without a page size is not laid out at all when it changes: that is how a held
// text stays unlaid. A view whose layout may be held also lays out a text it can show at once
// in one go, after the text and its formats are stored, instead of at each step of storing it.
// Returns whether the new text is to be laid out when stored.
bool RichView::holdLayoutOfNewText()
{
    if (!m_layoutHoldable || m_layoutPending)
        return !m_layoutHeld && m_layoutPending;
    // A lazy layout of the old text still under way (its last block not reached) would carry on
    // over the new text at no width: it ends on an empty document, which lays out at once.
    const QTextBlock last = document()->lastBlock();
    if (!document()->pageSize().isNull() && last.isValid() && last.layout()
        && last.layout()->lineCount() == 0)
        document()->clear();
    m_layoutPending = true;
    document()->setPageSize(QSizeF(0, 0));
    return !m_layoutHeld;
}

void RichView::layOutPendingText() const
{
    if (!m_layoutPending)
        return;
    m_layoutPending = false;
    auto* self = const_cast<RichView*>(this);
    if (!isVisible()) {
        // A hidden view's viewport is placed only by its own resize event.
        QResizeEvent placed(size(), QSize());
        QCoreApplication::sendEvent(self, &placed);
    }
    // What the view does when its viewport's width changes: the text fitted to it, the part in
    // view laid out and the scroll bars set.
    QResizeEvent fitted(viewport()->size(), QSize());
    self->QTextEdit::resizeEvent(&fitted);
    self->ensureCursorVisible();
}

void RichView::resizeEvent(QResizeEvent* event)
{
    // (The viewport's resize events.) A held text is fitted to the size it has when it is
    // laid out.
    if (m_layoutPending)
        return;
    QTextEdit::resizeEvent(event);
}

void RichView::paintEvent(QPaintEvent* event)
{
    layOutPendingText(); // painted, so seen after all
    QTextEdit::paintEvent(event);
}

void RichView::keyPressEvent(QKeyEvent* event)
{
    layOutPendingText(); // the caret moves by shown lines
    QTextEdit::keyPressEvent(event);
}

void RichView::ensureLaidOut() const
{
    layOutPendingText();
    // QTextEdit fits its document to the viewport in its resize event, which a hidden view
    // only gets when it is shown; the windows size and measure views before showing them.
    if (!isVisible() && m_measuredSize != size()) {
        m_measuredSize = size();
        auto* self = const_cast<RichView*>(this);
        // The resize event places the viewport; the document is fitted to it here because
        // QTextEdit leaves a hidden document unlaid.
        QResizeEvent event(size(), QSize());
        QCoreApplication::sendEvent(self, &event);
        qreal width = viewport()->width();
        if (lineWrapMode() == FixedPixelWidth)
            width = lineWrapColumnOrWidth();
        else if (lineWrapMode() == NoWrap)
            width = QWIDGETSIZE_MAX;
        if (lineWrapMode() != FixedColumnWidth && document()->pageSize().width() != width)
            document()->setPageSize(QSizeF(width, -1));
    }
    // The layout runs lazily, page by page; measuring needs all of it.
    const QTextBlock last = document()->lastBlock();
    if (last.isValid())
        document()->documentLayout()->blockBoundingRect(last);
}

int RichView::lineCount() const
{
    ensureLaidOut();
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.layout())
            count += block.layout()->lineCount();
    const QTextBlock last = document()->lastBlock();
    if (count > 0 && last.isValid() && last.length() <= 1)
        --count; // the empty line after a final break is not a shown line
    return count;
}

QString RichView::lineText(int line) const
{
    ensureLaidOut();
    QString text;
    forEachLine(document(), [&](int index, const QTextBlock& block, const QTextLine& l) {
        if (index != line)
            return false;
        text = withNewlines(block.text().mid(l.textStart(), l.textLength()));
        return true;
    });
    return text;
}

int RichView::lineStart(int line) const
{
    ensureLaidOut();
    int start = -1;
    forEachLine(document(), [&](int index, const QTextBlock& block, const QTextLine& l) {
        if (index != line)
            return false;
        start = block.position() + l.textStart();
        return true;
    });
    return start;
}

int RichView::lineOfPosition(int position) const
{
    if (position < 0 || position > textLength())
        return -1;
    ensureLaidOut();
    const QTextBlock target = document()->findBlock(position);
    if (!target.isValid() || !target.layout())
        return -1;
    int before = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && block != target; block = block.next())
        if (block.layout())
            before += block.layout()->lineCount();
    const QTextLine line = target.layout()->lineForTextPosition(position - target.position());
    return line.isValid() ? before + line.lineNumber() : -1;
}

int RichView::positionAt(const QPoint& point) const
{
    ensureLaidOut();
    if (document()->isEmpty())
        return -1;
    const QScrollBar* h = horizontalScrollBar();
    const int xOffset = isRightToLeft() ? h->maximum() - h->value() : h->value();
    const QPointF at(point.x() + xOffset, point.y() + verticalScrollBar()->value());
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();

    // The line under the point, or the nearest one above or below it.
    QTextBlock bestBlock;
    QTextLine bestLine;
    QPointF bestOrigin;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    forEachLine(document(), [&](int, const QTextBlock& block, const QTextLine& line) {
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const qreal top = origin.y() + line.y();
        const qreal bottom = top + line.height();
        const qreal distance = at.y() < top ? top - at.y() : (at.y() >= bottom ? at.y() - bottom : 0);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestBlock = block;
            bestLine = line;
            bestOrigin = origin;
        }
        return distance == 0 || top > at.y(); // lines run downwards: later ones are farther
    });
    if (!bestLine.isValid())
        return -1;

    // Each character of the line has its own box between its two edges; take the box that
    // holds the point, or the nearest. QTextEdit::cursorForPosition answers from the caret
    // positions instead and lands beside the character on wrapped right-to-left lines.
    // A vowel mark has no box of its own (Qt reports the next letter's for it): a letter and
    // its marks are one box, found at the letter.
    const int first = bestLine.textStart();
    const int length = bestLine.textLength();
    if (length <= 0)
        return bestBlock.position() + first;
    const QTextLayout* textLayout = bestBlock.layout();
    const qreal x = at.x() - bestOrigin.x();
    int best = first;
    bestDistance = std::numeric_limits<qreal>::max();
    for (int i = first; i < first + length; ++i) {
        if (i > first && !textLayout->isValidCursorPosition(i))
            continue;
        const qreal a = bestLine.cursorToX(i, QTextLine::Leading);
        const qreal b = bestLine.cursorToX(i, QTextLine::Trailing);
        const qreal left = std::min(a, b);
        const qreal right = std::max(a, b);
        const qreal distance = (x >= left && x < right) ? 0
                                                        : std::min(std::abs(x - left), std::abs(x - right));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return bestBlock.position() + best;
}

int RichView::clampPosition(int position) const { return std::clamp(position, 0, std::max(0, textLength())); }

int RichView::selStart() const { return textCursor().selectionStart(); }

int RichView::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichView::setSelStart(int position)
{
    QTextCursor c = textCursor();
    c.setPosition(clampPosition(position));
    setTextCursor(c);
}

void RichView::setSelLength(int length) { setSelection(selStart(), length); }

void RichView::setSelection(int start, int length)
{
    const int from = clampPosition(start);
    const qint64 end = qint64(from) + std::max(0, length);
    QTextCursor c = textCursor();
    c.setPosition(from);
    c.setPosition(clampPosition(int(std::min<qint64>(end, std::numeric_limits<int>::max()))),
        QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichView::selectedText() const { return withNewlines(textCursor().selectedText()); }

QTextCursor RichView::rangeCursor(int start, int end) const
{
    // Positions set one by one: moving by NextCharacter would step over a letter and its
    // marks at once and colour a different range than the positions say.
    QTextCursor c(document());
    c.setPosition(clampPosition(start));
    c.setPosition(clampPosition(end), QTextCursor::KeepAnchor);
    return c;
}

namespace {
// A format given in day colours, as the night look shows it: the ink and the ground of its
// colours, the day ones kept beside them.
QTextCharFormat atNight(const QTextCharFormat& day, const QColor& viewGround);
} // namespace

void RichView::mergeSelectionFormat(const QTextCharFormat& format)
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return;
    rangeCursor(selection.selectionStart(), selection.selectionEnd())
        .mergeCharFormat(NightLook::isOn() ? atNight(format, palette().color(QPalette::Base)) : format);
}

void RichView::setSelectionColor(const QColor& color)
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return;
    QTextCursor range = rangeCursor(selection.selectionStart(), selection.selectionEnd());
    if (color.isValid()) {
        QTextCharFormat format;
        format.setForeground(color);
        range.mergeCharFormat(NightLook::isOn() ? atNight(format, palette().color(QPalette::Base)) : format);
    } else {
        // mergeCharFormat cannot remove a property: clear it run by run, the runs gathered
        // first because each change splits the fragments.
        struct Run {
            int from, to;
            QTextCharFormat format;
        };
        std::vector<Run> runs;
        const int from = range.selectionStart();
        const int to = range.selectionEnd();
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int a = std::max(from, fragment.position());
                const int b = std::min(to, fragment.position() + fragment.length());
                if (a < b) {
                    QTextCharFormat format = fragment.charFormat();
                    format.clearForeground();
                    runs.push_back({ a, b, format });
                }
            }
        }
        for (const Run& run : runs)
            rangeCursor(run.from, run.to).setCharFormat(run.format);
    }
}

void RichView::setSelectionBackground(const QColor& color)
{
    QTextCharFormat format;
    format.setBackground(color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
    mergeSelectionFormat(format);
}

void RichView::setSelectionBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(format);
}

void RichView::setSelectionUnderline(bool underline)
{
    QTextCharFormat format;
    format.setFontUnderline(underline);
    mergeSelectionFormat(format);
}

int RichView::find(const QString& text, int from, FindOptions options, int length)
{
    ArabicFinder::Options finderOptions;
    if (options & FindMatchCase)
        finderOptions |= ArabicFinder::MatchCase;
    if (options & FindMatchDiacritics)
        finderOptions |= ArabicFinder::MatchDiacritics;
    if (options & FindMatchKashida)
        finderOptions |= ArabicFinder::MatchKashida;
    if (options & FindMatchAlefHamza)
        finderOptions |= ArabicFinder::MatchAlefHamza;
    int to = -1;
    if (length >= 0)
        to = int(std::min<qint64>(qint64(std::max(0, from)) + length, std::numeric_limits<int>::max()));
    const ArabicFinder::Match match = ArabicFinder::find(plainText(), text, from, to, finderOptions);
    if (!match.found())
        return -1;
    if (options & FindSelect) {
        setSelection(match.position, match.length);
        ensureCursorVisible();
    }
    return match.position;
}

void RichView::setCursorShape(Qt::CursorShape shape) { viewport()->setCursor(shape); }

Qt::CursorShape RichView::cursorShape() const { return viewport()->cursor().shape(); }

void RichView::setHint(const QString& hint) { setToolTip(hint); }

QString RichView::hint() const { return toolTip(); }

void RichView::cancelHint()
{
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

int RichView::textWidth(const QString& text, const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

namespace {
// The day colours of a fragment while the night look shows it, and whether it is shown so.
constexpr int dayForeground = QTextFormat::UserProperty + 0x7e01;
constexpr int dayBackground = QTextFormat::UserProperty + 0x7e02;
constexpr int nightShown = QTextFormat::UserProperty + 0x7e03;

QColor brushColour(const QTextCharFormat& f, int property)
{
    return f.hasProperty(property) ? f.brushProperty(property).color() : QColor();
}
} // namespace

void RichView::applyLook() { applyLookTo(document(), palette().color(QPalette::Base)); }

void RichView::applyLookTo(QTextDocument* doc, const QColor& ground)
{
    const bool night = NightLook::isOn();
    struct Range {
        int start, end;
        QTextCharFormat format;
    };
    std::vector<Range> ranges;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat f = fragment.charFormat();
            const bool shown = f.boolProperty(nightShown);
            if (night == shown
                && !(night && f.hasProperty(QTextFormat::ForegroundBrush) && !f.hasProperty(dayForeground)))
                continue;
            // The day colours: those kept beside the night ones, or the fragment's own.
            const QColor fore = shown ? f.property(dayForeground).value<QColor>()
                                      : brushColour(f, QTextFormat::ForegroundBrush);
            const QColor back = shown ? f.property(dayBackground).value<QColor>()
                                      : brushColour(f, QTextFormat::BackgroundBrush);
            if (night) {
                const QColor under = back.isValid() ? NightLook::ground(back) : ground;
                if (fore.isValid())
                    f.setForeground(NightLook::ink(fore, under));
                if (back.isValid())
                    f.setBackground(under);
                f.setProperty(dayForeground, fore);
                f.setProperty(dayBackground, back);
                f.setProperty(nightShown, true);
            } else {
                if (fore.isValid())
                    f.setForeground(fore);
                else
                    f.clearForeground();
                if (back.isValid())
                    f.setBackground(back);
                else
                    f.clearBackground();
                f.clearProperty(dayForeground);
                f.clearProperty(dayBackground);
                f.clearProperty(nightShown);
            }
            ranges.push_back({ fragment.position(), fragment.position() + fragment.length(), f });
        }
    }
    if (ranges.empty())
        return;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const Range& r : ranges) {
        cursor.setPosition(r.start);
        cursor.setPosition(r.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(r.format);
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}

namespace {
QTextCharFormat atNight(const QTextCharFormat& day, const QColor& viewGround)
{
    QTextCharFormat f = day;
    const QColor back = brushColour(day, QTextFormat::BackgroundBrush);
    const QColor under = back.isValid() ? NightLook::ground(back) : viewGround;
    if (day.hasProperty(QTextFormat::ForegroundBrush)) {
        f.setProperty(dayForeground, day.foreground().color());
        f.setForeground(NightLook::ink(day.foreground().color(), under));
        f.setProperty(nightShown, true);
    }
    if (back.isValid()) {
        f.setProperty(dayBackground, back);
        f.setBackground(under);
        f.setProperty(nightShown, true);
    }
    return f;
}
} // namespace
