#pragma once

#include <QTextEdit>

class QFont;
class QTextCharFormat;

// The read-only rich text view of every text window: right to left, without a border,
// showing a field that holds either RTF or plain text.
//
// Positions are those of QTextCursor in the view's document: each shown character counts one,
// a paragraph break counts one, the first character is 0. Lines are the lines as shown,
// wrapped at the view's width.
class RichView : public QTextEdit {
    Q_OBJECT

public:
    enum FindOption {
        FindMatchCase = 0x1,
        FindSelect = 0x2, // select the match and scroll it into view
        FindMatchDiacritics = 0x4,
        FindMatchKashida = 0x8,
        FindMatchAlefHamza = 0x10,
    };
    Q_DECLARE_FLAGS(FindOptions, FindOption)

    explicit RichView(QWidget* parent = nullptr);

    // --- content
    // Shows RTF when the text holds "\rtf1\", plain text in the view's font otherwise. A
    // Windows line break (CR LF) counts as one break. Hides QTextEdit::setText, which would
    // take the text for HTML.
    void setText(const QString& text);
    // Shows the text as it is, RTF control words included.
    void setPlainContent(const QString& text);
    QString plainText() const; // breaks as '\n', one character per position
    int textLength() const; // positions of the text, the final break excluded

    // --- shown lines
    int lineCount() const; // a last empty line does not count
    QString lineText(int line) const;
    int lineStart(int line) const; // -1 when there is no such line
    int lineOfPosition(int position) const; // -1 outside the text
    // The character nearest to a point of the viewport (the coordinates of mouse events),
    // or -1 when the view is empty.
    int positionAt(const QPoint& point) const;

    // --- selection
    int selStart() const;
    int selLength() const;
    void setSelStart(int position); // a caret there, nothing selected
    void setSelLength(int length); // from the current start
    void setSelection(int start, int length);
    QString selectedText() const; // breaks as '\n'

    // Character attributes of the selection; the text itself is not touched. An invalid
    // colour gives the default colour back.
    void setSelectionColor(const QColor& color);
    void setSelectionBackground(const QColor& color);
    void setSelectionBold(bool bold);
    void setSelectionUnderline(bool underline);
    void mergeSelectionFormat(const QTextCharFormat& format);

    // --- find
    // The position of the first match at or after `from` within `length` characters (-1: to
    // the end), or -1. With FindSelect the match is selected and scrolled into view.
    int find(const QString& text, int from, FindOptions options = {}, int length = -1);

    // --- hover
    void setCursorShape(Qt::CursorShape shape);
    Qt::CursorShape cursorShape() const;
    void setHint(const QString& hint);
    QString hint() const;
    void cancelHint(); // withdraws a hint that is showing

    static int textWidth(const QString& text, const QFont& font);

    // --- size of the text
    // The text shown at `factor` times its own size: the view's font, the sizes the text gives
    // itself and fixed line heights, so that lines keep their room. Kept for texts set later.
    void setZoom(double factor);
    double zoom() const { return m_zoom; }
    // `font` at the view's zoom.
    QFont zoomedFont(const QFont& font) const;

    // --- the look
    // Gives the text the colours of the current look (NightLook): at night every colour of the
    // text is the ink of its day colour on the view's ground, the day colour kept beside it so
    // that the day gives it back. Texts set later and colours given later follow on their own.
    void applyLook();
    // The same for any text document shown on a ground (another text view of the program).
    static void applyLookTo(QTextDocument* document, const QColor& ground);

    // --- layout out of sight
    // While held, a new text is stored (plain text, selection and find work on it at once) but
    // not laid out: a view that cannot be seen, such as a band scrolled away, costs only the
    // store of its text. Releasing lays the text out as it would have been when set and brings
    // the caret into view; so do a paint and whatever measures lines. Font, zoom and look
    // changes to a held text apply when it is laid out. Once given this setting, a view lays
    // a text it can show out in one go after storing it, not once per step of storing it.
    void setLayoutHeld(bool held);
    bool isLayoutHeld() const { return m_layoutHeld; }
    bool isLayoutPending() const { return m_layoutPending; } // a held text not laid out yet

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyDirection();
    void ensureLaidOut() const;
    QTextCursor rangeCursor(int start, int end) const;
    int clampPosition(int position) const;
    void scaleDocument(double ratio);
    void applyZoomToDefaultFont();
    bool holdLayoutOfNewText();
    void layOutPendingText() const;

    mutable QSize m_measuredSize; // size last fitted while a resize event was still pending
    double m_zoom = 1.0;
    bool m_layoutHoldable = false; // once held, always laid out in one go
    bool m_layoutHeld = false;
    mutable bool m_layoutPending = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RichView::FindOptions)
