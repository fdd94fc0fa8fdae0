#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A quick test, on the UTF-8 text the store holds, of whether a field can hold a pattern once
// cleaned for the typed search; only the fields that pass are converted, cleaned and searched
// in full. It never turns away a field that holds the pattern.
//
// Cleaning keeps letters, digits and a few signs as they are, turns everything else into
// blanks, spaces brackets apart and drops the vowel marks. So every run of kept characters of
// the pattern (its longest is the probe) stands as it is in the field once the marks are taken
// out of it, and a pattern with a character that cleaning never keeps matches nowhere.
class TypedFieldProbe {
public:
    explicit TypedFieldProbe(const QString& pattern);

    // False only when the cleaned field cannot hold the pattern; then *characters (when
    // given) is the field's length in UTF-16 characters, counted on the way. When true,
    // *hint (when given) is a byte offset of the field before which no match can end.
    bool mayMatch(QByteArrayView utf8, qint64* characters = nullptr, qsizetype* hint = nullptr) const;

    // True when no field at all can hold the pattern.
    bool matchesNothing() const { return m_impossible; }
    const QByteArray& probe() const { return m_probe; }

    // The length in UTF-16 characters of UTF-8 text (valid or not, without decoding it).
    static qint64 characterCount(QByteArrayView utf8);

    // The byte offset in UTF-8 text of the first place where the probe stands once the vowel
    // marks are passed over, or -1.
    static qsizetype findPassingMarks(const unsigned char* text, qsizetype size, const QByteArray& probe);

private:
    QByteArray m_probe; // UTF-8; empty: every field may match
    bool m_impossible = false;
};
