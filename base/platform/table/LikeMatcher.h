#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVector>

struct sqlite3;

// SQLite's LIKE without an ESCAPE clause, matched on the UTF-8 bytes instead of character by
// character: "%" is any run of characters, "_" exactly one character (one Unicode character,
// however many bytes it takes), ASCII letters match either case and nothing else is folded.
// Pattern and text end at their first NUL, as they do for SQLite.
//
// The pattern is split at "%" into pieces of literal bytes and "_" slots, and the floating
// pieces are found with memmem: on Arabic text, whose every letter is two bytes, this spares
// the decoding of every character that SQLite's own LIKE does when the pattern does not start
// with an ASCII character. The result is the same as SQLite's for well-formed UTF-8 text (SQLite
// leaves the result undefined for malformed text). A pattern holding a character that SQLite
// reads in its own way (malformed UTF-8, U+FFFD, U+FFFE, U+FFFF) is matched character by
// character, exactly as SQLite does it.
class LikeMatcher {
public:
    explicit LikeMatcher(QByteArrayView pattern);

    bool matches(QByteArrayView text) const;

    // Registers like(pattern, text), the function behind "text LIKE pattern", on a connection.
    // The ESCAPE form, like(pattern, text, escape), stays SQLite's own. An SQLite result code.
    static int install(sqlite3* db);

private:
    // Skip `skip` characters, then the bytes of `literal` (ASCII letters lower-cased).
    struct Step {
        int skip = 0;
        QByteArray literal;
        bool folds = false; // the literal holds an ASCII letter
    };
    using Piece = QVector<Step>;

    static Piece parsePiece(QByteArrayView part);
    // Matches the piece at `at`; the end of what it matched, or -1.
    qsizetype matchAt(const Piece& piece, int firstStep, const char* text, qsizetype length,
        qsizetype at) const;
    // The earliest match of a floating piece at or after `from`; the end of it, or -1.
    qsizetype findFrom(const Piece& piece, const char* text, qsizetype length, qsizetype from) const;

    QByteArray m_pattern; // kept for the character-by-character path
    bool m_bytewise = true;
    bool m_hasPercent = false;
    Piece m_head; // anchored at the start of the text
    QVector<Piece> m_middle; // floating, in order
    Piece m_tail; // anchored at the end of the text (only when the pattern has a "%")
    int m_tailChars = 0;
};
