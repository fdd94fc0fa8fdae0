/*
 * Checks which stretches of a shown aya are marked for a query, as start and length counted in the
 * view's text. Two ways of marking are covered: spans() looks each matched word up from the start
 * of the view, while everyMatch() marks each match at its own place. Both take the marked text,
 * its plain search copy and the query. Lengths include the marks between letters, so they are
 * usually greater than the query's own length. queryWords() is tested alone for how a query is
 * cut.
 */
#include "search/SearchMarks.h"

#include <gtest/gtest.h>

namespace {

using Mode = SearchMatchMode;

// Makes a failure readable by giving each span with the text it covers: { 1, 7 } over " كِتَابٌ "
// becomes 1+7 "كِتَابٌ".
std::string describe(const QString& view, const QList<MarkSpan>& spans)
{
    QStringList out;
    for (const MarkSpan& s : spans)
        out << QStringLiteral("%1+%2 \"%3\"").arg(s.start).arg(s.length).arg(view.mid(s.start, s.length));
    return out.join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST(SearchMarks, MarksTheWordsEachModeMatched)
{
    struct Case {
        const char* what;
        const char* view; // the view's plain text; the aya's Ayat unless it differs
        const char* ayat;
        // Holds the same words in the same order as ayat, without the marks; a word matched here
        // is marked at its counterpart there.
        const char* plain;
        const char* query;
        Mode mode;
        // Compares the query with the marked text instead of the plain copy.
        bool withMarks;
        QList<MarkSpan> spans;
    };
    // In " قَالَ فَقَالُوا قَالَ " all three words hold "قال". The third stands at 17, but its
    // text is first found at 1, so { 1, 5 } comes twice. In the same way the second word of " فقال
    // قال " is found at 2, inside the first. Spans may therefore repeat, overlap and run out of
    // text order. For a phrase, "الرحمن" covers 9 characters of "الرَّحْمنِ", leaving out the last
    // mark; typed with its marks it covers all 10.
    const Case cases[] = {
        { "an exact word that occurs twice is marked once, at the first", nullptr, " كِتَابٌ فِيهِ كِتَابٌ ",
            " كتاب فيه كتاب ", "كتاب", Mode::ExactWord, false, { { 1, 7 } } },
        { "part of a word: every containing word, each at its first occurrence", nullptr, " قَالَ فَقَالُوا قَالَ ",
            " قال فقالوا قال ", "قال", Mode::PartOfWord, false, { { 1, 5 }, { 7, 9 }, { 1, 5 } } },
        { "a shown word that also stands inside an earlier word is marked there", nullptr, " فقال قال ",
            " فقال قال ", "قال", Mode::PartOfWord, false, { { 1, 4 }, { 2, 3 } } },
        { "-ون marks a word ending in ون, not one where ون also comes earlier", nullptr, " يُؤْمِنُونَ يَكُونُونَ ",
            " يؤمنون يكونون ", "-ون", Mode::PartOfWord, false, { { 1, 11 } } },
        { "ال- marks a word beginning with ال only", nullptr, " النَّاسُ بِالْغَيْبِ ", " الناس بالغيب ", "ال-",
            Mode::PartOfWord, false, { { 1, 8 } } },
        { "a dash inside the word marks nothing", nullptr, " النَّاسُ بِالْغَيْبِ ", " الناس بالغيب ", "ال-ناس",
            Mode::PartOfWord, false, {} },
        { "a lone dash marks nothing", nullptr, " النَّاسُ ", " الناس ", "-", Mode::PartOfWord, false, {} },
        { "the words of asterisk pieces, in query order", nullptr, " كِتَابٌ فِيهِ ", " كتاب فيه ", "فيه*كتاب رب",
            Mode::ExactWord, false, { { 9, 5 }, { 1, 7 } } },
        { "with marks the marked words are compared", nullptr, " قَالَ قَالُوا ", " قال قالوا ", "قَالَ",
            Mode::ExactWord, true, { { 1, 5 } } },
        { "without marks a marked query word equals no plain word", nullptr, " قَالَ قَالُوا ", " قال قالوا ",
            "قَالَ", Mode::ExactWord, false, {} },
        { "a plain phrase covers the marks between its letters, not the one after", nullptr,
            " الرَّحْمنِ الرَّحِيمِ ", " الرحمن الرحيم ", "الرحمن", Mode::Phrase, false, { { 1, 9 } } },
        { "a phrase searched with marks is as long as the query", nullptr, " الرَّحْمنِ الرَّحِيمِ ",
            " الرحمن الرحيم ", "الرَّحْمنِ", Mode::Phrase, true, { { 1, 10 } } },
        { "a phrase over two words", nullptr, " بِسْمِ اللَّهِ الرَّحْمنِ ", " بسم الله الرحمن ", "الله الرحمن",
            Mode::Phrase, false, { { 8, 17 } } },
        { "a phrase the view lacks", nullptr, " بِسْمِ اللَّهِ ", " بسم الله ", "الرحمن", Mode::Phrase, false, {} },
        { "positions count in the view: without the stored blank", "قَالَ رَبِّ", " قَالَ رَبِّ ", " قال رب ", "رب",
            Mode::PartOfWord, false, { { 6, 5 } } },
        { "positions count in the view: with the stored blank", " قَالَ رَبِّ ", " قَالَ رَبِّ ", " قال رب ", "رب",
            Mode::PartOfWord, false, { { 7, 5 } } },
    };
    for (const Case& c : cases) {
        const QString ayat = QString::fromUtf8(c.ayat);
        // A null view means that the aya is shown exactly as stored.
        const QString view = c.view ? QString::fromUtf8(c.view) : ayat;
        const QList<MarkSpan> spans = SearchMarks::spans(view, ayat, QString::fromUtf8(c.plain),
            QString::fromUtf8(c.query), c.mode, c.withMarks);
        EXPECT_EQ(spans, c.spans) << c.what << ": " << describe(view, spans);
    }
}

TEST(SearchMarks, QueryWordsFollowTheSearchItems)
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    // Blanks and the comma separate words and are dropped, while quotes hold "رب العالمين"
    // together as one item.
    EXPECT_EQ(SearchMarks::queryWords(u("  قال, \"رب العالمين\" ")),
        (QStringList { u("قال"), u("رب العالمين") }));
    // Asterisks cut like blanks; leading, trailing and doubled ones leave no empty word behind.
    EXPECT_EQ(SearchMarks::queryWords(u("*قال رب**سمعنا*")), (QStringList { u("قال"), u("رب"), u("سمعنا") }));
}

// Here spans come in text order, each at its own place, without the repeats and overlaps that
// spans() gives for the same ayas.
TEST(SearchMarks, EveryMatchOfEverySearchedWordIsMarkedWhereItStands)
{
    struct Case {
        const char* what;
        const char* ayat; // shown as it is; the search copy below
        const char* plain;
        const char* query;
        Mode mode;
        // fold treats letter forms such as "أ" and "ا" or "ة" and "ه" as equal; prefixes lets a
        // whole word also match with a particle in front.
        bool withMarks, fold, prefixes;
        QList<MarkSpan> spans;
    };
    // With particles, "قال" marks "وَقَالَ" at 7 but not "فَقَالُوا" at 15, because taking away
    // "ف" leaves "قالوا", another word. The article rule is needed because "ل" before "الكتاب"
    // drops the alef: "للكتاب" must still match, and its span covers all 11 characters from 12. A
    // folded phrase stops before the last mark too: "رَحْمَةٌ" has 8 characters and 7 are marked.
    const Case cases[] = {
        { "an exact word that occurs twice is marked twice", " كِتَابٌ فِيهِ كِتَابٌ ", " كتاب فيه كتاب ", "كتاب",
            Mode::ExactWord, false, false, false, { { 1, 7 }, { 15, 7 } } },
        { "two words (AND or OR alike): each wherever it stands, in the order of the text", " كِتَابٌ فِيهِ كِتَابٌ ",
            " كتاب فيه كتاب ", "فيه كتاب", Mode::ExactWord, false, false, false,
            { { 1, 7 }, { 9, 5 }, { 15, 7 } } },
        { "part of a word: every containing word at its own place", " قَالَ فَقَالُوا قَالَ ", " قال فقالوا قال ",
            "قال", Mode::PartOfWord, false, false, false, { { 1, 5 }, { 7, 9 }, { 17, 5 } } },
        { "a shown word inside an earlier word is marked where it stands", " فقال قال ", " فقال قال ", "قال",
            Mode::PartOfWord, false, false, false, { { 1, 4 }, { 6, 3 } } },
        { "every occurrence of a phrase, over its marks", " الرَّحْمنِ الرَّحِيمِ الرَّحْمنِ ", " الرحمن الرحيم الرحمن ",
            "الرحمن", Mode::Phrase, false, false, false, { { 1, 9 }, { 23, 9 } } },
        { "a phrase searched with marks", " قَالَ رَبِّ قَالَ ", " قال رب قال ", "قَالَ", Mode::Phrase, true, false,
            false, { { 1, 5 }, { 13, 5 } } },
        { "folded: every form of the letter", " أَحْمَدُ وَاحْمَد ", " أحمد واحمد ", "احمد", Mode::PartOfWord, false,
            true, false, { { 1, 8 }, { 10, 8 } } },
        { "not folded: the other form is not marked", " أَحْمَدُ وَاحْمَد ", " أحمد واحمد ", "احمد",
            Mode::PartOfWord, false, false, false, { { 10, 8 } } },
        { "folded phrase, every occurrence", " رَحْمَةٌ ثُمَّ رَحْمَه ", " رحمة ثم رحمه ", "رحمه", Mode::Phrase, false,
            true, false, { { 1, 7 }, { 16, 7 } } },
        { "particles: the word and the word with a particle", " قَالَ وَقَالَ فَقَالُوا قَالَ ",
            " قال وقال فقالوا قال ", "قال", Mode::ExactWord, false, false, true,
            { { 1, 5 }, { 7, 7 }, { 25, 5 } } },
        { "particles and the article rule", " الْكِتَابُ لِلْكِتَابِ ", " الكتاب للكتاب ", "الكتاب", Mode::ExactWord,
            false, false, true, { { 1, 10 }, { 12, 11 } } },
        { "particles with folding", " وَأَحْمَدُ احمد ", " وأحمد احمد ", "احمد", Mode::ExactWord, false, true,
            true, { { 1, 10 }, { 12, 4 } } },
    };
    for (const Case& c : cases) {
        // A fresh options object for each case, so no switch carries over from the one before.
        QuranSearchOptions o;
        o.mode = c.mode;
        o.withMarks = c.withMarks;
        o.fold = c.fold;
        o.prefixes = c.prefixes;
        const QString ayat = QString::fromUtf8(c.ayat);
        // The aya is passed twice because the view shows the stored text unchanged, so positions
        // in both agree.
        const QList<MarkSpan> got = SearchMarks::everyMatch(ayat, ayat, QString::fromUtf8(c.plain),
            QString::fromUtf8(c.query), o);
        EXPECT_EQ(got, c.spans) << c.what << ": " << describe(ayat, got);
    }
}
