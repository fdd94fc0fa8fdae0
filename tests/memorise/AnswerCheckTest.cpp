// The word by word comparison of an aya written from memory.
#include "memorise/AnswerCheck.h"

#include <gtest/gtest.h>

namespace {

// The result of a check as one line: each word's kind and, for a wrong one, what was written.
QString summary(const AnswerCheck& check)
{
    QStringList parts;
    // The words come in aligned order, with missing and extra ones standing at their place between
    // the others.
    for (const CheckedWord& w : check.words) {
        switch (w.kind) {
        case CheckedWord::Right:
            parts << QStringLiteral("ok");
            break;
        case CheckedWord::Wrong:
            // What was written comes before the sign and what the aya has after it, as in
            // "wrong:الرب>اللَّهُ".
            parts << QStringLiteral("wrong:") + w.written + u'>' + w.expected;
            break;
        case CheckedWord::Missing:
            parts << QStringLiteral("missing:") + w.expected;
            break;
        case CheckedWord::Extra:
            parts << QStringLiteral("extra:") + w.written;
            break;
        }
    }
    // The tail is the score, for example " = 3/4".
    return parts.join(u' ') + QStringLiteral(" = %1/%2").arg(check.right).arg(check.total);
}

TEST(AnswerCheck, AlignsWordsByEditDistance)
{
    // Four words, so the total is 4 in every case below: an extra word in the answer does not
    // raise it, and an empty answer still gives 0/4.
    const QString aya = QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ");
    struct Case {
        const char* name;
        QString answer;
        bool withMarks;
        QString expected;
    };
    // In the swapped case, calling both middle words wrong would also take two edits but leave
    // 2/4. The expected result takes one extra and one missing word instead, which keeps هُوَ
    // right and gives 3/4. With marks counting, a different vowel or alef form makes a word wrong,
    // while a left out sukun, a tatweel or the order of shadda and vowel does not.
    const Case cases[] = {
        { "all right, no marks", QStringLiteral("قل هو الله احد"), false,
            QStringLiteral("ok ok ok ok = 4/4") },
        { "one missing word", QStringLiteral("قل الله احد"), false,
            QStringLiteral("ok missing:هُوَ ok ok = 3/4") },
        { "one extra word", QStringLiteral("قل هو الله الواحد احد"), false,
            QStringLiteral("ok ok ok extra:الواحد ok = 4/4") },
        { "two swapped keep one right", QStringLiteral("قل الله هو احد"), false,
            QStringLiteral("ok extra:الله ok missing:اللَّهُ ok = 3/4") },
        { "a wrong word, the rest right", QStringLiteral("قل هو الرب احد"), false,
            QStringLiteral("ok ok wrong:الرب>اللَّهُ ok = 3/4") },
        { "diacritics ignored", QStringLiteral("قُلْ هُوَ اللهُ أَحَدٍ"), false,
            QStringLiteral("ok ok ok ok = 4/4") },
        { "tatweel ignored", QStringLiteral("قـل هـــو اللـه احـد"), false,
            QStringLiteral("ok ok ok ok = 4/4") },
        { "alef forms alike without marks", QStringLiteral("قل هو الله أحد"), false,
            QStringLiteral("ok ok ok ok = 4/4") },
        { "alef forms count with marks", QStringLiteral("قُلْ هُوَ اللَّهُ اَحَدٌ"), true,
            QStringLiteral("ok ok ok wrong:اَحَدٌ>أَحَدٌ = 3/4") },
        { "marks count with marks", QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٍ"), true,
            QStringLiteral("ok ok ok wrong:أَحَدٍ>أَحَدٌ = 3/4") },
        { "shadda and vowel either way round",
            QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ")
                .replace(QStringLiteral("\u064E\u0651"), QStringLiteral("\u0651\u064E")),
            true, QStringLiteral("ok ok ok ok = 4/4") },
        { "sukun not asked for", QStringLiteral("قُلْ هُوَ اللَّهُ أَحَدٌ").replace(QChar(0x0652), QString()), true,
            QStringLiteral("ok ok ok ok = 4/4") },
        { "tatweel ignored with marks", QStringLiteral("قُـلْ هُوَ اللَّهُ أَحَدٌ"), true,
            QStringLiteral("ok ok ok ok = 4/4") },
        { "empty answer", QStringLiteral("   "), false,
            QStringLiteral("missing:قُلْ missing:هُوَ missing:اللَّهُ missing:أَحَدٌ = 0/4") },
        { "punctuation and extra blanks", QStringLiteral("  قل،  هو الله احد. "), false,
            QStringLiteral("ok ok ok ok = 4/4") },
    };
    // The checks do not stop at a failure, so one run reports every failing case by its name.
    for (const Case& c : cases)
        EXPECT_EQ(summary(AnswerCheck::compare(aya, c.answer, c.withMarks)), c.expected) << c.name;
}

TEST(AnswerCheck, OneMissingWordEarlyLeavesTheLongRestRight)
{
    // The answer leaves out the second of twelve words. Compared place by place, the words after
    // it would all be one step off; aligned, the other eleven stay right.
    const QString aya = QStringLiteral("الله لا إله إلا هو الحي القيوم لا تأخذه سنة ولا نوم");
    const AnswerCheck check = AnswerCheck::compare(aya,
        QStringLiteral("الله إله إلا هو الحي القيوم لا تأخذه سنة ولا نوم"), false);
    EXPECT_EQ(check.right, 11);
    EXPECT_EQ(check.total, 12);
    EXPECT_EQ(check.words[1].kind, CheckedWord::Missing);
    // 11 of 12 is about 0.92, above the nine in ten that a pass needs.
    EXPECT_TRUE(check.passed());
}

TEST(AnswerCheck, PassesAtNineWordsInTen)
{
    // Exactly 9 of 10 passes and 8 of 10 does not. For short ayas this leaves no room: 2 of 3 is
    // about 0.67 and fails. With no words at all, 0 of 0 is not a pass.
    const std::tuple<int, int, bool> cases[] = { { 9, 10, true }, { 8, 10, false }, { 3, 3, true },
        { 2, 3, false }, { 0, 0, false } };
    for (const auto& [right, total, passed] : cases) {
        // Only the two counts are set and the word list stays empty, so the verdict has to come
        // from the counts alone.
        AnswerCheck c;
        c.right = right;
        c.total = total;
        EXPECT_EQ(c.passed(), passed) << right << '/' << total;
    }
}

TEST(AnswerCheck, ScoreDigitsAreArabicIndic)
{
    // Zero still gives one digit, not an empty text; 286 keeps its digits in the order 2, 8, 6.
    EXPECT_EQ(arabicIndicNumber(0), QStringLiteral("٠"));
    EXPECT_EQ(arabicIndicNumber(286), QStringLiteral("٢٨٦"));
}

} // namespace
