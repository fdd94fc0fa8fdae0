#pragma once

#include <QColor>
#include <QList>
#include <memory>

class QTextCursor;
class QTextDocument;
class QTextEdit;

// Hides the words of an aya shown in a text view and gives them back one by one.
//
// A hidden word keeps its place and its width: its letters are drawn in no colour over a row
// of dots, so the lines break where they did and the aya keeps its shape. Only the character
// formats change: the formats the aya had when it was covered (the marked words' colours
// among them) are kept aside and given back word by word as the words are revealed. The hint
// shows the first letter of every hidden word, with its marks.
class AyaVeil {
public:
    explicit AyaVeil(QTextEdit* view);
    ~AyaVeil();

    // Takes the words of the text now in the view, all hidden, and draws the veil.
    void cover();
    // Takes the veil away (the words stay as they are).
    void lift();
    bool isCovering() const { return m_covering; }

    int wordCount() const { return int(m_words.size()); }
    int revealedCount() const { return m_revealed; }
    bool allRevealed() const { return m_revealed >= wordCount(); }
    bool hint() const { return m_hint; }

    // False when every word is already shown.
    bool revealNext();
    void revealAll();
    void setHint(bool on);
    // Redraws with the same words hidden, after the view's text was set again to the same aya.
    void redraw();

    // Whether the character at a position of the view is hidden (hint letters are shown).
    bool isHidden(int position) const;

    static QColor dotColour();

private:
    struct Word {
        int start;
        int length;
        int hintLength; // the first letter and the marks on it
    };
    void apply();
    void restore(QTextCursor& cursor, int start, int end) const;

    QTextEdit* m_view;
    QList<Word> m_words;
    int m_revealed = 0;
    bool m_hint = false;
    bool m_covering = false;
    std::unique_ptr<QTextDocument> m_original; // the aya as it was shown, formats and all
};
