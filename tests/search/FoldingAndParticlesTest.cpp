// Letter-form folding and attached particles in the Quran search: which ayas are found, what
// the window marks, and that with both options off every search finds what it found before.
#include "cli/CliCommands.h"
#include "search/AttachedParticles.h"
#include "search/LetterFolding.h"
#include "search/SearchMarks.h"
#include "support/DataRoot.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// One aya a line of sura 1, numbered from 1; the text with marks is the same here.
const char* const kAyas[] = {
    " قال أحمد ", // 1
    " فقال إبراهيم ", // 2
    " وقال الكتاب ", // 3
    " للكتاب هدى ", // 4
    " مؤمن مسئول ", // 5
    " موسى رحمة ", // 6
    " قـال ٱلله ", // 7
    " ولد سماء ", // 8
    " بالكتاب والكتاب ", // 9
    " فالكتاب كتب ", // 10
};

class FoldingAndParticles : public ::testing::Test {
protected:
    DataRoot root;

    void SetUp() override
    {
        QList<QVariantMap> rows;
        int id = 0;
        for (const char* aya : kAyas) {
            ++id;
            rows << QVariantMap { { "id", id }, { "SouraNum", 1 }, { "AyaNum", id }, { "Ayat", u8(aya) },
                { "Ayatforsrch", u8(aya) } };
        }
        root.table("AlAyat.DAT").rows(rows);
    }

    // The ayas found, as "1 3 7".
    QString found(QStringList args)
    {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        runCli(QStringList { u8("search"), root.path() } + args, out, err);
        out.flush();
        QStringList ayas;
        for (const QString& line : outText.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u8("1:")))
                ayas << line.mid(2);
        }
        return ayas.join(u' ');
    }
};

} // namespace

TEST_F(FoldingAndParticles, FoldingMakesEachLetterFormFindTheOthers)
{
    struct Case {
        const char* query;
        const char* withFolding;
        const char* without;
    };
    const Case cases[] = {
        { "احمد", "1", "" }, // أ
        { "أحمد", "1", "1" },
        { "ابراهيم", "2", "" }, // إ
        { "الله", "7", "" }, // ٱ
        { "مومن", "5", "" }, // ؤ
        { "مسيول", "5", "" }, // ئ
        { "موسي", "6", "" }, // ى
        { "رحمه", "6", "" }, // ة
        { "قال", "1 7", "1" }, // the tatweel
        { "قـال", "1 7", "7" },
        { "سماا", "", "" }, // the hamza alone stays
        { "سماء", "8", "8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(found({ u8("--fold"), u8(c.query) }), u8(c.withFolding));
        EXPECT_EQ(found({ u8(c.query) }), u8(c.without));
    }
    // Folded the other way: stored plain letters found by a query with the other forms.
    EXPECT_EQ(found({ u8("--fold"), u8("--mode"), u8("part"), u8("رحمة") }), u8("6"));
    EXPECT_EQ(found({ u8("--fold"), u8("--mode"), u8("phrase"), u8("فقال ابراهيم") }), u8("2"));
    // The repeats are counted folded.
    EXPECT_EQ(found({ u8("--fold"), u8("--or"), u8("احمد"), u8("مومن") }), u8("1 5"));
}

TEST_F(FoldingAndParticles, ParticlesJoinTheSetAndNothingElse)
{
    struct Case {
        const char* query;
        const char* withParticles;
        const char* without;
    };
    const Case cases[] = {
        { "قال", "1 2 3", "1" }, // ف و
        { "الكتاب", "3 4 9 10", "3" }, // لل for ال, ب و ف before ال
        { "كتاب", "3 4 9 10", "" }, // ال لل بال وال فال
        { "لد", "8", "" }, // a short word inside a longer one: the hint says so
        { "كتب", "10", "10" },
        { "هدى", "4", "4" },
        { "\"قال الكتاب\"", "3", "" }, // in a phrase only the first word takes one
        { "\"الكتاب قال\"", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(found({ u8("--prefixes"), u8(c.query) }), u8(c.withParticles));
        EXPECT_EQ(found({ u8(c.query) }), u8(c.without));
    }
    // Each word of an AND search takes them; folding applies first; not with the marks.
    EXPECT_EQ(found({ u8("--prefixes"), u8("قال"), u8("كتاب") }), u8("3"));
    EXPECT_EQ(found({ u8("--prefixes"), u8("--fold"), u8("قال") }), u8("1 2 3 7"));
    EXPECT_EQ(found({ u8("--prefixes"), u8("--marks"), u8("قَال") }), u8(""));
    EXPECT_EQ(found({ u8("--prefixes"), u8("--mode"), u8("part"), u8("لد") }), u8("8"));
}

TEST(AttachedParticlesSet, SeventeenParticlesAndTheArticleRule)
{
    const QStringList& p = AttachedParticles::all();
    EXPECT_EQ(p.size(), 17);
    EXPECT_EQ(QSet<QString>(p.begin(), p.end()).size(), 17); // no particle twice
    for (const char* each : { "و", "ف", "ب", "ك", "ل", "ال", "لل", "وب", "وك", "ول", "وال", "ولل", "فب", "فك",
             "فل", "فال", "فلل" })
        EXPECT_TRUE(p.contains(u8(each))) << each;
    const QStringList forms = AttachedParticles::wordForms(u8("الكتاب"));
    EXPECT_EQ(forms.first(), u8("الكتاب"));
    for (const char* each : { "للكتاب", "وللكتاب", "فللكتاب", "بالكتاب" })
        EXPECT_TRUE(forms.contains(u8(each))) << each;
    EXPECT_EQ(AttachedParticles::wordForms(u8("قال")).size(), 18);
}

TEST(LetterFoldingMap, FoldsEveryFormAndMapsBackToTheStoredLetters)
{
    EXPECT_EQ(LetterFolding::fold(u8("أإآٱ ى ة ؤ ئ ـ ء")), u8("اااا ي ه و ي  ء"));
    QList<int> origin;
    EXPECT_EQ(LetterFolding::fold(u8("قـال"), origin), u8("قال"));
    EXPECT_EQ(origin, QList<int>({ 0, 2, 3 }));
    EXPECT_EQ(QString::fromUtf8(LetterFolding::foldUtf8(u8(" أحمد قـال ىةؤئ x ").toUtf8())),
        u8(" احمد قال يهوي x "));
}

TEST(SearchMarksFolded, MarksTheStoredWordsTheOptionsFound)
{
    auto marks = [](const char* view, const char* plain, const char* query, SearchMatchMode mode, bool fold,
                     bool prefixes) {
        QuranSearchOptions o;
        o.mode = mode;
        o.fold = fold;
        o.prefixes = prefixes;
        return SearchMarks::spans(u8(view), u8(view), u8(plain), u8(query), o);
    };
    using M = SearchMatchMode;
    EXPECT_EQ(marks(" قال وقال ", " قال وقال ", "قال", M::ExactWord, false, true),
        QList<MarkSpan>({ { 1, 3 } }));
    EXPECT_EQ(marks(" وقال قال ", " وقال قال ", "قال", M::ExactWord, false, true),
        QList<MarkSpan>({ { 1, 4 } }));
    EXPECT_EQ(marks(" قَالَ إِبْرَاهِيمُ ", " قال إبراهيم ", "ابراهيم", M::ExactWord, true, false),
        QList<MarkSpan>({ { 7, 12 } }));
    // A phrase is found without marks and folded, and covers the stored letters and marks.
    EXPECT_EQ(marks(" قَالَ إِبْرَاهِيمُ ", " قال إبراهيم ", "قال ابراهيم", M::Phrase, true, false),
        QList<MarkSpan>({ { 1, 17 } })); // up to the last letter, not the mark after it
    EXPECT_EQ(marks(" قـال ", " قـال ", "قال", M::PartOfWord, true, false), QList<MarkSpan>({ { 1, 4 } }));
    // Off, nothing new is marked.
    EXPECT_TRUE(marks(" قَالَ إِبْرَاهِيمُ ", " قال إبراهيم ", "ابراهيم", M::ExactWord, false, false).isEmpty());
}
