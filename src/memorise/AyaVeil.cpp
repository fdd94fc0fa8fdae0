/*
 * Finds the words of the text in a QTextEdit and hides them by laying character formats over them,
 * without changing a letter. cover() records the word positions and clones the document; later
 * calls move m_revealed or m_hint and let apply() redraw. Words before index m_revealed are open
 * and the rest hidden, and isHidden() answers from the same numbers without reading the document.
 * The positions hold only for the text that was in the view at cover().
 */
#include "memorise/AyaVeil.h"

#include "search/Windows1256.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

AyaVeil::AyaVeil(QTextEdit* view)
    : m_view(view)
{ }

// Defined here because the unique_ptr needs the complete QTextDocument type, which the header only
// declares.
AyaVeil::~AyaVeil() = default;

QColor AyaVeil::dotColour() { return QColor(150, 120, 80); }

void AyaVeil::cover()
{
    m_words.clear();
    m_revealed = 0;
    m_hint = false;
    m_covering = true;
    m_original.reset(m_view->document()->clone());
    // Positions of the document: a paragraph break counts one, as in the view's own text.
    const QString text = m_view->document()->toPlainText();
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && (text[i].isSpace() || text[i].unicode() <= 32))
            ++i;
        const int start = i;
        while (i < n && !(text[i].isSpace() || text[i].unicode() <= 32))
            ++i;
        if (i > start) {
            // A word has at least one hint character, and the marks after it are counted in. A
            // letter carrying two marks gives 3, so the hint does not part a letter from its
            // marks.
            int hint = 1;
            while (start + hint < i && Windows1256::isMark(text[start + hint]))
                ++hint;
            m_words << Word { start, i - start, hint };
        }
    }
    apply();
}

// With every word counted as revealed, apply() restores the formats and veils nothing. The clone
// is dropped last because apply() reads from it.
void AyaVeil::lift()
{
    if (m_covering) {
        m_revealed = wordCount();
        m_hint = false;
        apply();
    }
    m_covering = false;
    m_words.clear();
    m_revealed = 0;
    m_original.reset();
}

bool AyaVeil::revealNext()
{
    if (!m_covering || allRevealed())
        return false;
    ++m_revealed;
    apply();
    return true;
}

void AyaVeil::revealAll()
{
    if (!m_covering)
        return;
    m_revealed = wordCount();
    apply();
}

void AyaVeil::setHint(bool on)
{
    m_hint = on;
    if (m_covering)
        apply();
}

void AyaVeil::redraw()
{
    if (m_covering)
        apply();
}

// For a word at 10 with length 5 and hint length 2, positions 10 to 14 are hidden, or 12 to 14
// with the hint on. Gaps between words are not hidden.
bool AyaVeil::isHidden(int position) const
{
    if (!m_covering)
        return false;
    for (int w = m_revealed; w < wordCount(); ++w) {
        const Word& word = m_words[w];
        const int from = word.start + (m_hint ? word.hintLength : 0);
        if (position >= from && position < word.start + word.length)
            return true;
    }
    return false;
}

void AyaVeil::restore(QTextCursor& cursor, int start, int end) const
{
    for (QTextBlock block = m_original->begin(); block.isValid(); block = block.next()) {
        if (block.position() >= end || block.position() + block.length() <= start)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.setCharFormat(fragment.charFormat());
        }
    }
}

void AyaVeil::apply()
{
    QTextDocument* doc = m_view->document();
    if (!m_original)
        return;
    QTextCharFormat hidden;
    hidden.setForeground(Qt::transparent);
    hidden.setFontUnderline(true);
    hidden.setUnderlineStyle(QTextCharFormat::DotLine);
    hidden.setUnderlineColor(dotColour());
    // The same underline over the hint letter: a format that differs in colour alone keeps
    // the letter joined to the rest of its word.
    QTextCharFormat hintLetter = hidden;
    hintLetter.setForeground(dotColour());
    // characterCount() includes the closing paragraph separator, so one less is the last position
    // a cursor can take. The clamp keeps positions valid when the two documents differ in length.
    const int end = qMin(doc->characterCount(), m_original->characterCount()) - 1;

    QTextCursor c(doc);
    c.beginEditBlock();
    // All words are restored first, open ones included, so an earlier veil or hint leaves nothing
    // behind.
    for (const Word& word : m_words)
        restore(c, qMin(word.start, end), qMin(word.start + word.length, end));
    for (int w = m_revealed; w < wordCount(); ++w) {
        const Word& word = m_words[w];
        const int start = qMin(word.start, end);
        const int from = qMin(word.start + (m_hint ? word.hintLength : 0), end);
        const int to = qMin(word.start + word.length, end);
        if (m_hint && start < from) {
            c.setPosition(start);
            c.setPosition(from, QTextCursor::KeepAnchor);
            c.mergeCharFormat(hintLetter);
        }
        if (from < to) {
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            c.mergeCharFormat(hidden);
        }
    }
    c.endEditBlock();
}
