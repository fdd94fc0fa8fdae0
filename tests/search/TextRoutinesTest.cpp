#include "search/TextRoutines.h"

#include <functional>

#include <gtest/gtest.h>

using namespace TextRoutines;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QStringList u8List(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(u8(item));
    return list;
}

// Printable form for failure messages: spaces and controls made visible.
std::string shown(const QString& s)
{
    QString out;
    for (const QChar ch : s) {
        if (ch == QLatin1Char(' '))
            out += QStringLiteral("·");
        else if (ch.unicode() < 32)
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out.toStdString();
}

std::string shown(const QStringList& list)
{
    std::string out = "[";
    for (const QString& s : list)
        out += "<" + shown(s) + ">";
    return out + "]";
}

} // namespace

// Each row gives a text and what the three cleaners make of it.
TEST(Cleaners, MapSpaceCollapseAndTrimPerVariant)
{
    const struct {
        const char* text;
        const char* search; // CleanSearchText
        const char* stored; // CleanStoredText
        const char* book; // CleanBookText
    } cases[] = {
        // colon and brackets: kept and spaced, dropped, or turned to spaces
        { "قال\u064E: (نعم)", "قال: ( نعم )", "قال ( نعم )", "قال نعم" },
        // the eight marks alone leave nothing
        { "\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652", "", "", "" },
        // a tatweel is a letter, kept inside the word
        { "الـلّه", "الـله", "الـله", "الـله" },
        // five spaces: one pass of each rule leaves two; complete collapsing one
        { "أ     ب", "أ ب", "أ  ب", "أ  ب" },
        { "أ           ب", "أ ب", "أ   ب", "أ   ب" }, // eleven
        { "أ      ب", "أ ب", "أ ب", "أ ب" }, // six
        { "أ    ب", "أ ب", "أ ب", "أ ب" }, // four
        // bracket spacing comes before collapsing: four spaces + one = five
        { "أ    (ب)", "أ ( ب )", "أ  ( ب )", "أ  ب" },
        { "{ب}", "{ ب }", "{ ب }", "ب" },
        // full stop, colon and Arabic comma survive only the search cleaner
        { "أ.ب:ج،د", "أ.ب:ج،د", "أ ب ج د", "أ ب ج د" },
        { "سورة 2:255", "سورة 2:255", "سورة 2 255", "سورة 2 255" },
        // the circumflex survives the stored and book cleaners only
        { "أ^ب", "أ ب", "أ^ب", "أ^ب" },
        // line breaks, tabs and other punctuation become spaces
        { "قال\r\nنعم\t!؟ب", "قال نعم ب", "قال نعم ب", "قال نعم ب" },
        // bytes among the marks that are not marks become spaces
        { "بôت÷ثùج", "ب ت ث ج", "ب ت ث ج", "ب ت ث ج" },
        // Latin letters of the letter range stay, ASCII letters do not
        { "éabc×", "é ×", "é ×", "é ×" },
        // foreign combining marks drop like the eight; foreign letters stay
        { "ذٰلِكَ ٱلْكِتَٰبُ", "ذلك ٱلكتب", "ذلك ٱلكتب", "ذلك ٱلكتب" },
        // characters the code page lacks, and those outside the range, are spaces
        { "ب١٢پت", "ب ت", "ب ت", "ب ت" },
        // the ends are trimmed, control characters included
        { "\x01  (أ)\n ", "( أ )", "( أ )", "أ" },
        { "", "", "", "" },
        { "   \t ", "", "", "" },
    };
    for (const auto& c : cases) {
        const QString text = u8(c.text);
        SCOPED_TRACE(shown(text));
        EXPECT_EQ(shown(CleanSearchText(text)), shown(u8(c.search)));
        EXPECT_EQ(shown(CleanStoredText(text)), shown(u8(c.stored)));
        EXPECT_EQ(shown(CleanBookText(text)), shown(u8(c.book)));
    }
}

// The cleaners work in one scan; this spells out their steps one after the
// other (map, space the brackets, collapse, trim) to check the scan against.
static QString cleanStepByStep(const QString& text, const QString& kept, bool spaceBrackets, bool complete)
{
    QString mapped;
    for (const QChar ch : text) {
        if (QStringLiteral("\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652").contains(ch))
            continue;
        const bool letter = ch.unicode() >= 0x0621 && ch.unicode() <= 0x064A;
        mapped += (letter || kept.contains(ch)) ? ch : QLatin1Char(' ');
    }
    if (spaceBrackets) {
        mapped.replace(QStringLiteral("("), QStringLiteral(" ( "));
        mapped.replace(QStringLiteral(")"), QStringLiteral(" ) "));
        mapped.replace(QStringLiteral("{"), QStringLiteral(" { "));
        mapped.replace(QStringLiteral("}"), QStringLiteral(" } "));
    }
    const QString three(3, QLatin1Char(' ')), two(2, QLatin1Char(' ')), one(1, QLatin1Char(' '));
    if (complete) {
        for (qsizetype at; (at = mapped.indexOf(three)) >= 0;)
            mapped.replace(at, 3, one);
        for (qsizetype at; (at = mapped.indexOf(two)) >= 0;)
            mapped.replace(at, 2, one);
    } else {
        mapped.replace(three, one);
        mapped.replace(two, one);
    }
    return trimmedText(mapped);
}

TEST(Cleaners, AgreeWithTheirStepsTakenOneAfterAnother)
{
    // Every text of up to five characters over an alphabet that exercises
    // each rule: a letter, space, a line break, a mark, brackets and the
    // punctuation that one cleaner keeps and another does not.
    const QString alphabet = QString::fromUtf8("ب (){}.:،1^\n\u064E");
    const QString searchKept = QString::fromUtf8(" ().0123456789:{}،");
    const QString storedKept = QString::fromUtf8(" ()0123456789^{}");
    const QString bookKept = QString::fromUtf8(" 0123456789^");
    int mismatches = 0;
    QString text;
    std::function<void(int)> visit = [&](int depth) {
        if (CleanSearchText(text) != cleanStepByStep(text, searchKept, true, true)
            || CleanStoredText(text) != cleanStepByStep(text, storedKept, true, false)
            || CleanBookText(text) != cleanStepByStep(text, bookKept, false, false)) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "differs on <" << shown(text) << ">";
        }
        if (depth == 5)
            return;
        for (const QChar ch : alphabet) {
            text.append(ch);
            visit(depth + 1);
            text.chop(1);
        }
    };
    visit(0);
    EXPECT_EQ(mismatches, 0);
}

TEST(Cleaners, NoLetterVariantsAreFolded)
{
    const char* distinct[] = { "آ", "أ", "إ", "ا", "ى", "ي", "ة", "ه", "ء", "ؤ", "ئ" };
    for (const char* letter : distinct) {
        const QString text = u8(letter);
        EXPECT_EQ(CleanSearchText(text), text);
        EXPECT_EQ(CleanStoredText(text), text);
        EXPECT_EQ(CleanBookText(text), text);
    }
}

TEST(TrimmedText, RemovesCodesUpTo32AtBothEndsOnly)
{
    EXPECT_EQ(trimmedText(u8("\x01\t أ ب\r\n\x1F")), u8("أ ب"));
    // a no-break space (160) is not blank in this sense
    EXPECT_EQ(trimmedText(u8("\u00A0أ ")), u8("\u00A0أ"));
    EXPECT_EQ(trimmedText(u8(" \n ")), QString());
}

TEST(CommaSplit, CutsLikeStringListCommaText)
{
    const struct {
        const char* text;
        std::initializer_list<const char*> items;
    } cases[] = {
        { "قال، ربي", { "قال،", "ربي" } },
        { "قال،ربي", { "قال،ربي" } }, // the Arabic comma separates nothing
        { "a,,b", { "a", "", "b" } },
        { "\"رب العالمين\" الحمد", { "رب العالمين", "الحمد" } },
        { "", {} },
        { " \t\r\n ", {} },
        { "  رب   العالمين  ", { "رب", "العالمين" } },
        { ",a", { "", "a" } },
        { "a,", { "a" } },
        { "a , b", { "a", "b" } },
        { "a, ,b", { "a", "", "b" } },
        { "a\tb\nc", { "a", "b", "c" } },
        { "\"a\"\"b\"", { "a\"b" } }, // doubled quotes stand for one
        { "\"a b", { "a b" } }, // an unclosed quote runs to the end
        { "\"\"", { "" } },
        { "\"ab\"cd", { "ab", "cd" } }, // the quoted item ends at its closing quote
        { "a\"b", { "a\"b" } }, // a quote inside a word is an ordinary character
        { "a,\"b c\",d", { "a", "b c", "d" } },
    };
    for (const auto& c : cases) {
        const QString text = u8(c.text);
        SCOPED_TRACE(shown(text));
        EXPECT_EQ(shown(CommaSplit(text)), shown(u8List(c.items)));
    }
}

TEST(SplitText, KeepsTrimmedNonEmptyPieces)
{
    const struct {
        const char* text;
        const char* separator;
        std::initializer_list<const char*> pieces;
    } cases[] = {
        { "*رب**العالمين*", "*", { "رب", "العالمين" } }, { "رب العالمين", "*", { "رب العالمين" } },
        { " بسم الله * الرحمن الرحيم ", "*", { "بسم الله", "الرحمن الرحيم" } },
        { "x ab y ab\tz", "ab", { "x", "y", "z" } },
        { "***", "**", { "*" } }, // occurrences are taken left to right
        { "", "*", {} }, { " \n* *", "*", {} },
        { " رب ", "", { "رب" } }, // no separator to find: the whole text is one piece
    };
    for (const auto& c : cases) {
        const QString text = u8(c.text);
        SCOPED_TRACE(shown(text) + " at " + c.separator);
        EXPECT_EQ(shown(SplitText(text, u8(c.separator))), shown(u8List(c.pieces)));
    }
}

TEST(SplitText, AppendsToTheCallersList)
{
    QStringList list { QStringLiteral("first") };
    QStringList& returned = SplitText(QStringLiteral("a*b"), QStringLiteral("*"), list);
    EXPECT_EQ(&returned, &list);
    EXPECT_EQ(list, (QStringList { "first", "a", "b" }));
}

TEST(CountMatches, CountsNonOverlappingFromTheLeft)
{
    const struct {
        const char* pattern;
        const char* text;
        int expected;
    } cases[] = {
        { "", "abc", 0 },
        { "a", "", 0 },
        { "", "", 0 },
        { "aa", "aaaaa", 2 },
        { "aba", "ababa", 1 },
        { "ab", "abab", 2 },
        { "x", "abc", 0 },
        { "abcd", "abc", 0 },
        { " الله ", " بسم الله الرحمن الله ", 2 },
        { "الله", "لله", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EXPECT_EQ(CountMatches(u8(c.pattern), u8(c.text)), c.expected);
    }
}

TEST(LastPos, FindsTheLastOccurrenceOverlapsIncluded)
{
    const struct {
        const char* part;
        const char* text;
        int expected;
    } cases[] = {
        { "aa", "aaa", 2 },
        { " ", "بسم الله الرحمن", 9 },
        { "abc", "abc", 1 },
        { "x", "abc", 0 },
        { "", "abc", 0 },
        { "a", "", 0 },
        { "abcd", "abc", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " in " + c.text);
        EXPECT_EQ(LastPos(u8(c.part), u8(c.text)), c.expected);
    }
}

TEST(PosFrom, GivesTheDistanceOfTheNextOccurrenceAfterTheOffset)
{
    const struct {
        const char* part;
        const char* text;
        int offset;
        int expected;
    } cases[] = {
        { "a", "banana", 0, 2 },
        { "a", "banana", 1, 1 }, // position 2 itself is after offset 1
        { "a", "banana", 2, 2 }, // next at position 4
        { "a", "banana", 5, 1 }, // the last character
        { "a", "banana", 6, 0 }, // nothing after the end
        { "a", "banana", 60, 0 },
        { "ana", "banana", 2, 2 }, // overlapping occurrence at 4
        { "nab", "banana", 0, 0 },
        { "", "banana", 0, 0 },
        { "a", "", 0, 0 },
        { " ", " بسم الله ", 1, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " in " + c.text + " after " + std::to_string(c.offset));
        EXPECT_EQ(PosFrom(u8(c.part), u8(c.text), c.offset), c.expected);
    }
}

TEST(MatchLength, SpansTheQueryWithTheMarksBetweenItsLetters)
{
    const struct {
        const char* found;
        const char* query;
        int expected;
    } cases[] = {
        // up to the last letter of the query: the marks inside count, the kasra after does not
        { "الرَّحْمنِ الرَّ", "الرحمن", 9 },
        { "بِسْمِ اللَّهِ الرَّحْ", "بسم الله", 13 },
        { "ذٰلِكَ ٱلْ", "ذلك", 5 }, // a foreign combining mark is passed over too
        { "بسم  الله", "بسم الله", 9 }, // a second space is passed over
        { "بسم،  الله", "بسم الله", 10 }, // so is punctuation
        { "\u064Eب", "ب", 2 },
        { " بسم", " ب", 2 }, // a leading space is appended
        { "ب", "بسم", 1 }, // found text too short: its whole length
        { "كتب قال", "قال", 7 }, // wrong start: never spelled
        { "الـله", "الله", 5 }, // the tatweel is a letter and breaks the match
        { "بسم. الله", "بسم.", 9 }, // a query with punctuation is never spelled
        { "", "بسم", 0 },
        { "\u064Eب", "", 1 }, // the empty query is spelled after the mark
        { "بب", "", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.found) + " / " + c.query);
        EXPECT_EQ(MatchLength(u8(c.found), u8(c.query)), c.expected);
    }
    EXPECT_EQ(u8("الرَّحْمنِ الرَّ").size(), 16);
}
