/*
 * Pins down how loosely ArabicFinder::find matches, and which characters isMark accepts. Each row
 * of a table runs one text, query, start and set of options through find with an open range; a
 * second test closes the range. With no options, marks, tatweel, alef forms and letter case are
 * ignored, and each option makes one of these count again. Positions and lengths refer to the
 * stored text, so skipped characters still count.
 */
#include "platform/richtext/ArabicFinder.h"

#include <gtest/gtest.h>

using Options = ArabicFinder::Options;

TEST(ArabicFinder, MatchesAsTheViewsFindDoes)
{
    struct Case {
        const char* what;
        QString text;
        QString query;
        int from;
        Options options;
        int position;
        // Covers the marks and tatweel inside the match, not just the query's letters: the three
        // letters of "بسم" match 6 characters, as each carries one mark.
        int length;
    };
    // Marks count as characters here, so the words take positions 0 to 5, 7 to 13, 15 to 26 and 28
    // to 37.
    const QString rahman = QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ");
    // In the row with from 16, the search starts just past the alef at 15, so the first hit is the
    // next word at 28.
    const Case cases[] = {
        { "marks in the text are skipped, the superscript alef too", rahman, QStringLiteral("الرحمن"), 0, {},
            15, 12 },
        { "marks typed in the query match the same marks", rahman, QStringLiteral("الرَّحْمَٰنِ"), 0, {}, 15, 12 },
        { "marks typed in the query also match a bare text", QStringLiteral("الرحمن"),
            QStringLiteral("الرَّحْمَنِ"), 0, {}, 0, 6 },
        { "a match may not begin before from", rahman, QStringLiteral("الر"), 16, {}, 28, 5 },
        { "a near word is no match", rahman, QStringLiteral("الرحيم"), 0, {}, 28, 10 },
        { "nothing after the last", rahman, QStringLiteral("الرحيم"), 29, {}, -1, 0 },
        { "with marks matched, a bare query misses", rahman, QStringLiteral("الرحمن"), 0,
            ArabicFinder::MatchDiacritics, -1, 0 },
        { "tatweel is skipped", QStringLiteral("نسخ الكــــل"), QStringLiteral("الكل"), 0, {}, 4, 8 },
        { "tatweel matched on request", QStringLiteral("نسخ الكــــل"), QStringLiteral("الكل"), 0,
            ArabicFinder::MatchKashida, -1, 0 },
        { "bare alef finds hamza above", QStringLiteral("قال أحمد"), QStringLiteral("احمد"), 0, {}, 4, 4 },
        { "bare alef finds hamza below", QStringLiteral("إن الله"), QStringLiteral("ان"), 0, {}, 0, 2 },
        { "bare alef finds madda", QStringLiteral("الآخرة"), QStringLiteral("الاخرة"), 0, {}, 0, 6 },
        { "alef forms told apart on request", QStringLiteral("الآخرة"), QStringLiteral("الاخرة"), 0,
            ArabicFinder::MatchAlefHamza, -1, 0 },
        { "other letter variants stay distinct", QStringLiteral("على هدى"), QStringLiteral("علي"), 0, {}, -1,
            0 },
        { "teh marbuta is not heh", QStringLiteral("رحمة"), QStringLiteral("رحمه"), 0, {}, -1, 0 },
        { "case is ignored by default", QStringLiteral("The Quran"), QStringLiteral("quran"), 0, {}, 4, 5 },
        { "case matched on request", QStringLiteral("The Quran"), QStringLiteral("quran"), 0,
            ArabicFinder::MatchCase, -1, 0 },
        { "a trailing space in the query must be matched", QStringLiteral("كتب كتاب"), QStringLiteral("كتا "),
            0, {}, -1, 0 },
        { "a query of marks only finds nothing", rahman, QStringLiteral("َّ"), 0, {}, -1, 0 },
        { "an empty query finds nothing", rahman, QString(), 0, {}, -1, 0 },
        { "a negative from is the start", rahman, QStringLiteral("بسم"), -7, {}, 0, 6 },
        { "a from past the end finds nothing", rahman, QStringLiteral("بسم"), 500, {}, -1, 0 },
    };
    for (const Case& c : cases) {
        // The -1 sets no end, so a match may run up to the last character, as 28 with length 10
        // does in this text of 38.
        const ArabicFinder::Match m = ArabicFinder::find(c.text, c.query, c.from, -1, c.options);
        EXPECT_EQ(m.position, c.position) << c.what;
        // A miss is told by position -1 alone; the 0 in those rows is not compared.
        if (c.position >= 0) {
            EXPECT_EQ(m.length, c.length) << c.what;
        }
    }
}

TEST(ArabicFinder, MatchMustEndInsideTheRange)
{
    const QString text = QStringLiteral("كتب كتاب");
    // The word takes positions 4 to 7: an end of 7 cuts off its last letter, 8 just holds it, and
    // 100 acts as the end of the text.
    EXPECT_EQ(ArabicFinder::find(text, QStringLiteral("كتاب"), 0, 7).position, -1);
    EXPECT_EQ(ArabicFinder::find(text, QStringLiteral("كتاب"), 0, 8).position, 4);
    EXPECT_EQ(ArabicFinder::find(text, QStringLiteral("كتاب"), 0, 100).position, 4);
    // A range that cuts a word's marks keeps the match but not the marks past the range.
    const QString marked = QStringLiteral("كَتَبَ");
    // Three letters with a fatha each make 6 characters, so an end of 5 drops only the last fatha.
    const ArabicFinder::Match m = ArabicFinder::find(marked, QStringLiteral("كتب"), 0, 5);
    EXPECT_EQ(m.position, 0);
    EXPECT_EQ(m.length, 5);
}

TEST(ArabicFinder, MarksAreTheEightDiacriticsAndTheQuranicAnnotations)
{
    for (char16_t u = 0x064B; u <= 0x0652; ++u)
        EXPECT_TRUE(ArabicFinder::isMark(QChar(u))) << std::hex << int(u);
    EXPECT_TRUE(ArabicFinder::isMark(QChar(0x0670))); // superscript alef
    EXPECT_TRUE(ArabicFinder::isMark(QChar(0x06DA))); // small high jeem
    EXPECT_FALSE(ArabicFinder::isMark(QChar(0x0640))); // tatweel has its own option
    EXPECT_FALSE(ArabicFinder::isMark(QChar(0x0627)));
    EXPECT_FALSE(ArabicFinder::isMark(QChar(0x00F4))); // the byte between the marks is a letter
}
