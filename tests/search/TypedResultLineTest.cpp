#include "search/TypedResultLine.h"
#include "search/TextRoutines.h"
#include "search/TypedFieldProbe.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

std::string shown(const std::optional<QString>& s)
{
    if (!s)
        return "(no hit)";
    QString out = *s;
    out.replace(u' ', QStringLiteral("·"));
    return out.toStdString();
}

struct LineCase {
    const char* name;
    const char* field;
    const char* term;
    bool exact;
    const char* line; // nullptr: no hit
};

// Test lists and failures name a case by what it shows.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ResultLine : public testing::TestWithParam<LineCase> { };

TEST_P(ResultLine, BuildsTheLineOfTheFirstHit)
{
    const LineCase& c = GetParam();
    const QString pattern = TypedResultLine::pattern(u8(c.term), c.exact);
    const std::optional<QString> line = TypedResultLine::build(u8(c.field), pattern, c.exact);
    const std::optional<QString> expected = c.line ? std::optional<QString>(u8(c.line)) : std::nullopt;
    EXPECT_EQ(shown(line), shown(expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultLine,
    testing::Values(
        // Whole word against any part of a word; the bracket holds the whole word.
        LineCase { "exact misses a longer word", " فقال لهم ", "قال", true, nullptr },
        LineCase { "approximate brackets the whole word", " فقال لهم ", "قال", false, " [ فقال ] لهم ... " },
        LineCase { "exact finds the word itself", " ثم قال لهم ", "قال", true, "ثم [ قال ] لهم ... " },
        LineCase { "exact at the very start", "قال لهم", " قال ", true, " [ قال ] لهم ... " },
        LineCase { "approximate inside a word at the end", "ذهب فاستقال", "قال", false,
            "ذهب [ فاستقال ]  ... " },
        // Sentences cut at ":", "،" and ".".
        LineCase { "the sentence starts after a colon", "مقدمة طويلة: ثم قال الرجل", "قال", false,
            "ثم [ قال ] الرجل ... " },
        LineCase { "a full stop after the match ends the line", "مقدمة طويلة: ثم قال الرجل. وبعده كلام",
            "قال", false, "ثم [ قال ] الرجل ... " },
        LineCase { "the Arabic comma cuts both ways", "أول، ثم قال الرجل، آخر", "قال", false,
            "ثم [ قال ] الرجل ... " },
        LineCase { "separators after the match do not start the sentence", "ثم قال الرجل: كلام. آخر", "قال",
            false, "ثم [ قال ] الرجل ... " },
        LineCase { "brackets in the field stay spaced", "قالوا (نعم) قال", "نعم", false,
            "قالوا ( [ نعم ] ) قال ... " },
        // The term is not cleaned.
        LineCase { "a term with marks finds nothing", "قال لهم", "قَال", false, nullptr },
        LineCase { "marks in the field do not hide the word", "قَالَ لَهُم", "قال", true, " [ قال ] لهم ... " },
        LineCase { "only the first occurrence counts", "قال أول. قال ثان", "قال", false,
            " [ قال ] أول ... " }));

TEST(ResultLine, LongTextBeforeTheMatchBecomesDots)
{
    // The sentence before the match, the brackets and the match: just under and just over 250.
    auto lineFor = [](int leadWords) {
        QString field;
        for (int i = 0; i < leadWords; ++i)
            field += u8("كلمة ");
        field += u8("قال بعده");
        return TypedResultLine::build(field, TypedResultLine::pattern(u8("قال"), false), false);
    };
    // Each lead word is five characters with its blank; " [ قال ]" is eight.
    const std::optional<QString> under = lineFor(48); // 239 + 8 = 247
    const std::optional<QString> over = lineFor(49); // 244 + 8 = 252
    ASSERT_TRUE(under && over);
    EXPECT_TRUE(under->startsWith(u8("كلمة كلمة"))) << shown(under);
    EXPECT_EQ(shown(over), shown(u8("... [ قال ] بعده ... ")));
}

// A long memo is cleaned a part at a time; what lies past the first part must still count as
// it does in the whole field. The parts start at a couple of thousand characters.
TEST(ResultLine, LongFieldsGiveTheLineOfTheWholeField)
{
    auto words = [](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += u8("كلمة ");
        return s;
    };
    const QString tail = TextRoutines::trimmedText(words(20));
    struct Case {
        const char* name;
        QString field;
        const char* term;
        bool exact;
        std::optional<QString> line;
    };
    const Case cases[] = {
        { "a whole word only at a part's end is no word", words(409) + u8("قالوا لهم"), "قال", true,
            std::nullopt },
        { "the sentence goes on past the first part",
            words(400) + u8("ثم قال الرجل ") + words(20) + u8(". آخر"), "قال", false,
            u8("... [ قال ] الرجل ") + tail + u8(" ... ") },
        { "the match and its sentence start past the first part", words(420) + u8("أول: ثم قال الرجل"), "قال",
            true, u8("ثم [ قال ] الرجل ... ") },
        { "a word at the very start is found again further on",
            u8("قال لهم، ") + words(450) + u8("ثم قال الرجل. ") + words(20), "قال", true,
            u8(" [ قال ] لهم ") + TextRoutines::trimmedText(words(450)) + u8(" ثم قال الرجل ... ") },
        { "a separator seen before the match bounds nothing after it",
            u8("أ. ب: ج. ثم قال الرجل. آخر ") + words(500), "قال", false,
            u8("ج ثم [ قال ] الرجل آخر ") + TextRoutines::trimmedText(words(500)) + u8(" ... ") },
    };
    for (const Case& c : cases) {
        const QString pattern = TypedResultLine::pattern(u8(c.term), c.exact);
        EXPECT_EQ(shown(TypedResultLine::build(c.field, pattern, c.exact)), shown(c.line)) << c.name;
    }
}

// The search builds its lines from the stored UTF-8 a part at a time: cut to the width the
// results keep, they are the lines of the whole field, wherever the first part ends (the
// hint), whatever bytes the field holds.
TEST(ResultLine, StoredTextGivesTheLinesOfTheWholeField)
{
    const char* const pieces[] = { "قال", "فقال", "قالوا", "كلمة", "الذين", "آمنوا", "ب", " ", " ", " ", "  ",
        ":", "\xD8\x8C", ".", "(", ")", "{", "}", "\xD9\x8E", "\xD9\x8F", "\xD9\x80", "7", "x", "^", "\t",
        "\xF0\x9F\x98\x80", "\xE2\x80\x8F", "\xD8", "\x80", "\xC3\xA9", "قَالَ", "ق\xD9\xB0ال", "كَلِمَة", "الَّذِينَ",
        "فَقَالُوا" };
    const char* const terms[] = { "قال", "الذين", "قال كلمة", "(", "كلمة.", "ب" };
    quint32 state = 2463534242u;
    auto next = [&](quint32 below) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % below;
    };
    int lines = 0;
    for (int n = 0; n < 1500; ++n) {
        QByteArray field;
        const quint32 length = n % 10 == 0 ? 200 + next(800) : next(120);
        for (quint32 i = 0; i < length; ++i)
            field += pieces[next(std::size(pieces))];
        const QString decoded = QString::fromUtf8(field);
        for (const char* term : terms) {
            for (const bool exact : { false, true }) {
                const QString pattern = TypedResultLine::pattern(u8(term), exact);
                const std::optional<QString> whole = TypedResultLine::build(decoded, pattern, exact);
                // The probe never turns away a field that has a line.
                if (whole) {
                    ASSERT_TRUE(TypedFieldProbe(pattern).mayMatch(field))
                        << term << " in " << field.toStdString();
                }
                const std::optional<QString> cut = whole ? std::optional<QString>(whole->left(100))
                                                         : std::nullopt;
                lines += whole.has_value();
                for (const qsizetype hint : { qsizetype(0), qsizetype(next(quint32(field.size()) + 1)) }) {
                    ASSERT_EQ(shown(TypedResultLine::build(QByteArrayView(field), pattern, exact, 100, hint)),
                        shown(cut))
                        << term << (exact ? " exact" : "") << " hint " << hint << " in "
                        << field.toStdString();
                }
                ASSERT_EQ(shown(TypedResultLine::build(QByteArrayView(field), pattern, exact)), shown(whole))
                    << term << " in " << field.toStdString();
            }
        }
    }
    EXPECT_GT(lines, 1000); // the fields hit often enough to say something
}

// The probe may let a field through that does not match, but never turns one away that does.
TEST(FieldProbe, NeverTurnsAwayAFieldThatMatches)
{
    const char* fields[] = { " فقال لهم ", "قَالَ لَهُم", "قـال", "قالوا (نعم) قال", "أول، ثم: قال.", "ق\u0670ال",
        "abc قال 12", "", "( نعم )", "قال\tلهم" };
    const char* terms[] = { "قال", " قال ", "نعم", "(نعم)", "( نعم )", "قال لهم", "قال:", "12", "قَال",
        "ق\tال", "نعم )" };
    for (const char* f : fields) {
        for (const char* t : terms) {
            for (bool exact : { false, true }) {
                const QString pattern = TypedResultLine::pattern(u8(t), exact);
                const QString field = u8(f);
                const bool hit = TypedResultLine::build(field, pattern, exact).has_value();
                const TypedFieldProbe probe(pattern);
                qint64 characters = -1;
                const bool may = probe.mayMatch(field.toUtf8(), &characters);
                if (hit) {
                    EXPECT_TRUE(may) << f << " / " << t << " / exact " << exact;
                } else if (!may) {
                    EXPECT_EQ(characters, field.size()) << f << " / " << t;
                }
            }
        }
    }
}

// The probe is looked for and the field counted in one pass, a block of bytes at a time, and the
// rest after the last whole block: wherever the probe stands, and whether or not the field holds
// it, the answer, the place and the count are those of a plain search and count.
TEST(FieldProbe, FindsAndCountsAcrossTheWholeField)
{
    const QByteArray probe = u8("يوسف").toUtf8();
    const QByteArray marked = u8("يُوسف").toUtf8();
    const TypedFieldProbe fieldProbe(u8("يوسف"));
    const QByteArray fillers[] = { u8("قال لهم ").toUtf8(), u8("قَالَ لَهُمْ ").toUtf8(),
        u8("يوس ف abc ").toUtf8(), u8("قال \U0001F600 ").toUtf8() };
    for (const QByteArray& filler : fillers) {
        for (int length = 0; length < 220; length += 7) {
            QByteArray field;
            while (field.size() < length)
                field += filler;
            // Also with a mark between its letters, alone in a field without marks.
            for (qsizetype at = -1; at <= field.size(); at += (at < 80 ? 1 : 13)) {
                for (const QByteArray& inserted : { probe, marked }) {
                    QByteArray text = field;
                    if (at >= 0)
                        text.insert(at, inserted);
                    qint64 characters = -1;
                    qsizetype hint = -1;
                    const bool may = fieldProbe.mayMatch(text, &characters, &hint);
                    const qsizetype stored = text.indexOf(probe);
                    SCOPED_TRACE(text.toStdString());
                    if (stored >= 0) {
                        EXPECT_TRUE(may);
                        EXPECT_EQ(hint, stored);
                    } else if (!may) {
                        EXPECT_EQ(characters, TypedFieldProbe::characterCount(text));
                    }
                    // The marks between its letters passed over, the probe is found all the same.
                    const bool passing = TypedFieldProbe::findPassingMarks(
                                             reinterpret_cast<const unsigned char*>(text.constData()),
                                             text.size(), probe)
                        >= 0;
                    EXPECT_EQ(may, passing);
                }
            }
        }
    }
}

TEST(FieldProbe, TurnsAwayFieldsThatCannotMatch)
{
    const QString pattern = TypedResultLine::pattern(u8("يوسف"), false);
    const TypedFieldProbe probe(pattern);
    EXPECT_FALSE(probe.mayMatch(u8(" قال لهم موسى ").toUtf8()));
    EXPECT_TRUE(probe.mayMatch(u8(" قال يوسف ").toUtf8()));
    // Marks between the letters: passed on to the full test, which finds the word.
    EXPECT_TRUE(probe.mayMatch(u8(" قال يُوسُفُ ").toUtf8()));
    // A term with a mark, or with a character that cleaning never keeps, matches nothing.
    EXPECT_TRUE(TypedFieldProbe(u8("يُوسف")).matchesNothing());
    EXPECT_TRUE(TypedFieldProbe(u8("يوسف^")).matchesNothing());
    EXPECT_FALSE(TypedFieldProbe(u8("( يوسف )")).matchesNothing());
}

TEST(FieldProbe, CountsCharactersWithoutDecoding)
{
    const QString samples[] = { QString(), u8("abc"), u8("قال يوسف، نعم."),
        QString(40, QChar(0x0628)) + u8("xyz") + QString(17, QChar(0x064E)), u8("\U0001F600 x") };
    for (const QString& s : samples)
        EXPECT_EQ(TypedFieldProbe::characterCount(s.toUtf8()), s.size()) << s.toStdString();
}

} // namespace
