// The windows' find with letter-form folding: every folded letter found from either side, the
// match given back over the stored letters it covers, and the finds of the windows (the shared
// one and the books' one) with the folding choice on and off.
#include "search/FoldedFind.h"
#include "search/FindInRichText.h"

#include "platform/richtext/RichView.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The folding choice as the search window remembers it, put back afterwards.
struct FoldingChosen {
    // The choice goes into the application's settings, not into the view or the query, so it holds
    // for the finds made while this object lives. The temporary QSettings ends with the statement;
    // the value stays until the destructor.
    explicit FoldingChosen(bool on) { QSettings().setValue(QStringLiteral("search/fold"), on); }
    // Removing the key leaves the choice unset rather than false, so a later test starts without a
    // remembered one.
    ~FoldingChosen() { QSettings().remove(QStringLiteral("search/fold")); }
};

} // namespace

TEST(FoldedFind, EveryLetterFormFindsTheOthersAndTheMatchCoversTheStoredLetters)
{
    // Positions and lengths count QString's 16-bit units in the stored text, so marks and tatweels
    // inside a match add to its length. A position of -1 stands for no match.
    struct Case {
        const char* what;
        const char* text;
        const char* query;
        int from;
        int position, length;
    };
    // Each pair of letter forms is tried in both directions, because folding has to apply to the
    // text and the query alike. A tatweel is passed over: three letters find the stored "قـال" but
    // cover 4 units. In the row with marks the match runs from 0 to the meem at 16, and the damma
    // at 17 stays outside.
    const Case cases[] = {
        { "hamza above by a bare alef", "قال أحمد", "احمد", 0, 4, 4 },
        { "bare alef by hamza above", "قال احمد", "أحمد", 0, 4, 4 },
        { "hamza below", "قال إبراهيم", "ابراهيم", 0, 4, 7 },
        { "bare alef by hamza below", "ابراهيم", "إبراهيم", 0, 0, 7 },
        { "madda", "آمن", "امن", 0, 0, 3 },
        { "bare alef by madda", "امن", "آمن", 0, 0, 3 },
        { "wasla", "ٱلله", "الله", 0, 0, 4 },
        { "bare alef by wasla", "الله", "ٱلله", 0, 0, 4 },
        { "alef maqsura by yeh", "موسى", "موسي", 0, 0, 4 },
        { "yeh by alef maqsura", "موسي", "موسى", 0, 0, 4 },
        { "teh marbuta by heh", "رحمة", "رحمه", 0, 0, 4 },
        { "heh by teh marbuta", "رحمه", "رحمة", 0, 0, 4 },
        { "waw with hamza by waw", "مؤمن", "مومن", 0, 0, 4 },
        { "waw by waw with hamza", "مومن", "مؤمن", 0, 0, 4 },
        { "yeh with hamza by yeh", "مسئول", "مسيول", 0, 0, 5 },
        { "yeh by yeh with hamza", "مسيول", "مسئول", 0, 0, 5 },
        { "the tatweel in the text", "قـال", "قال", 0, 0, 4 },
        { "the tatweel in the query", "قال", "قـال", 0, 0, 3 },
        { "the hamza alone stays itself", "سماء", "سماا", 0, -1, 0 },
        { "nor does the hamza stand for an alef", "سماا", "سماء", 0, -1, 0 },
        { "marks between the letters are spanned, not the one after", "قَالَ إِبْرَاهِيمُ", "قال ابراهيم", 0, 0,
            17 },
        { "a query of marks alone finds nothing", "قَالَ", "َ", 0, -1, 0 },
        { "from a position on", "رحمة ثم رحمه", "رحمة", 1, 8, 4 },
        { "letter case does not count", "Tafsir ABC", "abc", 0, 7, 3 },
    };
    for (const Case& c : cases) {
        const FoldedFind::Match m = FoldedFind::find(u8(c.text), u8(c.query), c.from);
        EXPECT_EQ(m.position, c.position) << c.what;
        // Without a match there is no length to compare; the 0 in those rows is a filler.
        if (c.position >= 0) {
            EXPECT_EQ(m.length, c.length) << c.what;
        }
    }
    // The third word starts at 10, after two words of four letters and two blanks. Its tatweel
    // makes the match 5 units long for a query of 4.
    const QList<FoldedFind::Match> all = FoldedFind::findAll(u8("رحمة رحمه رحمـة"), u8("رحمه"));
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].position, 10);
    EXPECT_EQ(all[2].length, 5);
}

TEST(FoldedFind, TheWindowsFindsFoldOnlyWhenTheReaderChoseIt)
{
    ScriptedDialogs dialogs;
    RichView view;
    view.setText(u8("قال إِبراهيم لموسى: رحمة، ثم قال ابراهيم"));
    struct Case {
        const char* what;
        const char* query;
        bool books; // the books' find, which cleans its query first
        bool fold;
        const char* selected; // "" when nothing is found
    };
    const Case cases[] = {
        { "a wasla finds the bare alef only folded", "ٱبراهيم", false, false, "" },
        { "folded, the stored letters are selected", "ٱبراهيم", false, true, "إِبراهيم" },
        { "folded, a bare alef selects the hamza form up to its last letter", "ابراهيم", false, true,
            "إِبراهيم" },
        { "yeh for alef maqsura, off", "لموسي", false, false, "" },
        { "yeh for alef maqsura, on", "لموسي", false, true, "لموسى" },
        { "books, heh for teh marbuta, off", "رحمه،", true, false, "" },
        { "books, heh for teh marbuta, on", "رحمه،", true, true, "رحمة" },
    };
    for (const Case& c : cases) {
        // Made anew in each pass and destroyed at its end, so the finds have to read the setting
        // when called instead of keeping an earlier value.
        const FoldingChosen choice(c.fold);
        // Both finds share one position that outlives the call. Left at the previous match, it
        // would start this case in the middle of the text.
        resetFindPosition();
        // A find that reaches the end without a match asks whether to start again; the queued No
        // makes it return -1.
        dialogs.queueAnswer(false);
        const int at = c.books ? FindInBookText(&view, u8(c.query)) : FindInRichText(&view, u8(c.query));
        const QString selected = u8(c.selected);
        if (selected.isEmpty()) {
            EXPECT_EQ(at, -1) << c.what;
            EXPECT_EQ(dialogs.texts().size(), 1) << c.what;
        } else {
            EXPECT_EQ(view.selectedText(), selected) << c.what;
            EXPECT_EQ(at, view.selStart()) << c.what;
            EXPECT_EQ(findPosition(), at + 1) << c.what;
        }
        // The question count above is per case, so the texts of this one must go first.
        dialogs.clear();
    }

    // Folded, the next find goes on one character after the match, and the end asks again.
    const FoldingChosen choice(true);
    resetFindPosition();
    EXPECT_EQ(FindInRichText(&view, u8("إبراهيم")), 4);
    // The first find left the position at 5, one past the match's start. The next match is the
    // form with the bare alef at 33; lastIndexOf gives it because the first occurrence is stored
    // with a hamza.
    EXPECT_EQ(FindInRichText(&view, u8("إبراهيم")), int(view.plainText().lastIndexOf(u8("ابراهيم"))));
    // From 34 on nothing matches, and the queued Yes takes the find back to the match at 4.
    dialogs.queueAnswer(true);
    EXPECT_EQ(FindInRichText(&view, u8("إبراهيم")), 4);
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
}
