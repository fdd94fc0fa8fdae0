#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The small vocabulary of text routines that every search shares.
//
// They compare text character by character with no folding of letter
// variants: alef forms, alef maksura and yeh, teh marbuta and heh, and the
// hamza forms stay different letters. The only characters ever removed are
// the eight vowel marks (and the combining marks treated like them, see
// Windows1256). Positions are 1-based; 0 means "not found".
namespace TextRoutines {

// Removes every character with a code of 32 or less from both ends. This,
// not QString::trimmed(), is what "trimmed" means throughout the searches.
QString trimmedText(const QString& text);

// Cleaned form of a typed query or of a search copy for the typed search:
// letters, digits, space, ( ) . : { } and the Arabic comma kept, brackets
// set apart by spaces, runs of spaces reduced to one, ends trimmed.
QString CleanSearchText(const QString& text);

// Cleaned form stored in the search copies of the content tables: letters,
// digits, space, ( ) ^ { } kept, brackets set apart by spaces, spaces
// collapsed by one pass of three-to-one and one pass of two-to-one (so a
// run of five spaces stays two), ends trimmed.
QString CleanStoredText(const QString& text);
QString CleanStoredText(QStringView text);

// Appends CleanSearchText of UTF-8 text (as the table store holds it) to out, as if the text
// were decoded first, without decoding it apart.
void appendCleanSearchText(QByteArrayView utf8, QString& out);

// Cleaned form of book text: letters, digits, space and ^ kept, everything
// else a space, spaces collapsed as in CleanStoredText, ends trimmed.
QString CleanBookText(const QString& text);

// The search copy stored beside a display field: its plain text cleaned by
// CleanStoredText with one space before and after, so that a whole word can
// be matched as " word " even at either end.
QString searchCopyOf(const QString& plainText);

// A book's stored search text: CleanBookText with one space at either end.
QString bookSearchTextOf(const QString& text);

// Cuts a query into words the way a string list reads comma text: items are
// separated by spaces, control characters and ASCII commas; a double-quoted
// group is one item ("" inside stands for one quote); two commas in a row
// give an empty item. The Arabic comma separates nothing.
QStringList CommaSplit(const QString& text);

// Appends to list the trimmed, non-empty pieces of text between occurrences
// of separator, and returns list.
QStringList& SplitText(const QString& text, const QString& separator, QStringList& list);
// The same into a new list.
QStringList SplitText(const QString& text, const QString& separator);

// Number of non-overlapping occurrences of pattern in text, counted from the
// left; 0 when either is empty.
int CountMatches(const QString& pattern, const QString& text);

// 1-based position of the last occurrence of part in text (overlapping
// occurrences count), or 0.
int LastPos(const QString& part, const QString& text);

// The smallest r >= 1 such that part occurs at 1-based position offset + r,
// or 0. The caller adds offset back to get the position.
int PosFrom(const QString& part, const QString& text, int offset);

// Length of the leading part of found that spells query when marks, other
// punctuation and repeated spaces are passed over; the whole length of found
// when it never does. Used after a find that is blind to vowel marks, to
// select exactly the matched text.
int MatchLength(const QString& found, const QString& query);

} // namespace TextRoutines
