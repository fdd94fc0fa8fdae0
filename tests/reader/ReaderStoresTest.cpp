// The reader's files as data: notes merged by aya, their Markdown and JSON, the history's back
// and forward over a table of jumps, bookmarks and their merge.
#include "reader/BookmarkStore.h"
#include "reader/History.h"
#include "reader/NoteStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixed and in UTC, so no result depends on the clock or the time zone. Only the minute varies,
// from 0 to 59: a larger number is a newer time.
QDateTime at(int minute) { return QDateTime(QDate(2026, 12, 1), QTime(10, minute), Qt::UTC); }

Note note(int sura, int aya, const QString& text, int minute) { return { { sura, aya }, text, at(minute) }; }

TEST(Notes, MergeKeepsBothTextsNewerFirstAndCountsWhatItDid)
{
    QTemporaryDir dir;
    NoteStore mine(dir.filePath(QStringLiteral("notes.json")));
    mine.setText({ 2, 255 }, QStringLiteral("آية الكرسي: الحفظ"), at(10));
    mine.setText({ 1, 1 }, QStringLiteral("نفس النص"), at(10));
    mine.setText({ 2, 1 }, QStringLiteral("قديم عندي"), at(5));

    const NoteStore::MergeCounts counts = mine.merge({
        note(2, 255, QStringLiteral("كتبته في جهاز آخر"), 20), // newer: comes first
        note(1, 1, QStringLiteral("نفس النص"), 30), // the same text
        note(2, 1, QStringLiteral("أقدم منه"), 1), // older: goes below
        note(3, 7, QStringLiteral("جديدة"), 2), // a new aya
    });
    EXPECT_EQ(counts.added, 1);
    // These are 2:255 and 2:1, where the texts differ. At 1:1 the later date alone does not count
    // as a change.
    EXPECT_EQ(counts.merged, 2);
    EXPECT_EQ(counts.unchanged, 1);
    // The incoming text is of minute 20 and the own one of minute 10, so the incoming one goes on
    // top.
    EXPECT_EQ(mine.text({ 2, 255 }),
        QStringLiteral("كتبته في جهاز آخر") + NoteStore::separator() + QStringLiteral("آية الكرسي: الحفظ"));
    // Here the own text is the newer, minute 5 against 1, and stays on top.
    EXPECT_EQ(mine.text({ 2, 1 }),
        QStringLiteral("قديم عندي") + NoteStore::separator() + QStringLiteral("أقدم منه"));
    EXPECT_EQ(mine.text({ 3, 7 }), QStringLiteral("جديدة"));

    // Importing the same file again changes nothing: both texts are already there.
    const NoteStore::MergeCounts again = mine.merge({ note(2, 255, QStringLiteral("كتبته في جهاز آخر"), 20),
        note(2, 1, QStringLiteral("أقدم منه"), 1), note(3, 7, QStringLiteral("جديدة"), 2) });
    // After the first merge the stored text of 2:255 holds two parts and no longer equals the
    // incoming one. Comparing whole texts would therefore append it again at each import.
    EXPECT_EQ(again.added + again.merged, 0);
    EXPECT_EQ(again.unchanged, 3);
}

TEST(Notes, JsonRoundTripThroughTheFileKeepsTextLinesAndDates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.json"));
    {
        NoteStore notes(path);
        // Sura 114 is set before sura 2, so the order checked after loading cannot come from the
        // order of writing.
        notes.setText({ 114, 6 }, QStringLiteral("سطر أول\nسطر ثان\n\nفقرة"), at(3));
        notes.setText({ 2, 255 }, QStringLiteral("ملاحظة"), at(4));
        notes.setText({ 2, 256 }, QStringLiteral("   \n "), at(4)); // blank: no note
        ASSERT_TRUE(notes.save());
    }
    NoteStore read(path);
    EXPECT_TRUE(read.load().isEmpty());
    ASSERT_EQ(read.count(), 2);
    const QList<Note> list = read.notes();
    EXPECT_EQ(list[0].place, (AyaPlace { 2, 255 })); // Quran order
    EXPECT_EQ(list[1].text, QStringLiteral("سطر أول\nسطر ثان\n\nفقرة"));
    EXPECT_EQ(list[1].changed, at(3));
    // The same round trip without the file: both notes survive the conversion to JSON and back.
    EXPECT_EQ(NoteStore::fromJson(read.toJson()).size(), 2);
    // An object that is no export of notes is told as such.
    QString error;
    // A well-formed object without any notes must be told apart from an export that is merely
    // empty, so the error text has to be filled.
    EXPECT_TRUE(
        NoteStore::fromJson(QJsonObject { { QStringLiteral("bookmarks"), QJsonArray() } }, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(Notes, MarkdownHasAHeadingPerAyaInQuranOrderAndKeepsLineBreaks)
{
    NoteStore notes(QString {});
    // Set in reverse order, so that the headings show the sorting.
    notes.setText({ 2, 255 }, QStringLiteral("الأول\nالثاني"), at(9));
    notes.setText({ 1, 2 }, QStringLiteral("الحمد"), at(1));
    EXPECT_EQ(notes.toMarkdown(),
        QStringLiteral("## سورة الفاتحة ٢\n\nالحمد\n\n## سورة البقرة ٢٥٥\n\nالأول  \nالثاني\n"));
}

TEST(Notes, SearchIsBlindToDiacriticsAndAlefForms)
{
    NoteStore notes(QString {});
    notes.setText({ 1, 1 }, QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ"), at(1));
    notes.setText({ 1, 2 }, QStringLiteral("أحكام التجويد"), at(1));
    notes.setText({ 1, 3 }, QStringLiteral("شيء آخر"), at(1));
    // Each query runs over the same three notes. They cover diacritics left out or written
    // differently, and an alef that is bare or carries its hamza above or below. A blank query
    // filters nothing and finds all 3.
    const struct {
        const char16_t* query;
        int found;
    } cases[] = { { u"الرحمن", 1 }, { u"الرَّحْمَن", 1 }, { u"احكام", 1 }, { u"إحكام", 1 }, { u"اخر", 1 },
        { u"غير موجود", 0 }, { u"  ", 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(notes.matching(QString::fromUtf16(c.query)).size(), c.found)
            << QString::fromUtf16(c.query).toStdString();
}

TEST(History, BackAndForwardOverATableOfJumps)
{
    History h;
    const AyaPlace a { 1, 1 }, b { 2, 5 }, b3 { 2, 8 }, c { 3, 1 }, d { 4, 1 };
    h.jumped(a, b);
    // The last jump landed on b, but the reader leaves from b3, so b3 takes the place of b instead
    // of being added after it.
    h.jumped(b3, c); // the reader read on from b to b3, then jumped
    EXPECT_EQ(h.places(), (QList<AyaPlace> { a, b3, c }));

    struct Step {
        bool back;
        AyaPlace expected; // {} for none
    };
    // From c the steps go back to b3 and a and then find nothing; forward they reach b3 and c and
    // again find nothing.
    const Step steps[] = { { true, b3 }, { true, a }, { true, {} }, { false, b3 }, { false, c },
        { false, {} } };
    AyaPlace here = c;
    for (const Step& s : steps) {
        const std::optional<AyaPlace> to = s.back ? h.back(here) : h.forward(here);
        if (!s.expected.isValid()) {
            EXPECT_FALSE(to.has_value());
            // A step that finds nothing leaves the position alone, so the next one starts from the
            // same aya. The walk ends on c.
            continue;
        }
        ASSERT_TRUE(to.has_value());
        EXPECT_EQ(*to, s.expected);
        here = *to;
    }
    // A jump after going back drops the places ahead.
    h.back(c);
    // The step back from c has reached b3, so c is the place ahead, and the jump to d replaces it.
    h.jumped(b3, d);
    EXPECT_EQ(h.places(), (QList<AyaPlace> { a, b3, d }));
    EXPECT_FALSE(h.canGoForward());
}

TEST(History, KeepsTheLastHundredPlacesAcrossASave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    History h(path);
    // Each jump starts where the last one ended, so the loop visits 151 different ayas, from 2:1
    // to 2:151. The limit has to drop the oldest of them.
    for (int i = 1; i <= 150; ++i)
        h.jumped({ 2, i }, { 2, i + 1 });
    EXPECT_EQ(h.places().size(), History::capacity);
    EXPECT_EQ(h.places().last(), (AyaPlace { 2, 151 }));
    // Moves off the last place before saving. Otherwise a load that forgot the position and went
    // to the end would pass as well.
    h.back({ 2, 151 });
    ASSERT_TRUE(h.save());

    History read(path);
    EXPECT_TRUE(read.load().isEmpty());
    EXPECT_EQ(read.places(), h.places());
    EXPECT_EQ(read.current(), h.current());
    EXPECT_TRUE(read.canGoForward());
}

TEST(Bookmarks, ToggleRenameColourFolderAndMerge)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bookmarks.json"));
    BookmarkStore marks(path);
    // toggle() returns whether the aya is marked afterwards: true here, and false for the second
    // call on 1:1 below.
    EXPECT_TRUE(marks.toggle({ 2, 255 }));
    EXPECT_EQ(marks.at({ 2, 255 }).name, QStringLiteral("البقرة: ٢٥٥"));
    EXPECT_TRUE(marks.rename({ 2, 255 }, QStringLiteral("آية الكرسي")));
    EXPECT_TRUE(marks.rename({ 2, 255 }, QStringLiteral("  "))); // blank: the default name again
    EXPECT_EQ(marks.at({ 2, 255 }).name, QStringLiteral("البقرة: ٢٥٥"));
    EXPECT_TRUE(marks.setColour({ 2, 255 }, 3));
    EXPECT_TRUE(marks.setFolder({ 2, 255 }, QStringLiteral("للحفظ")));
    EXPECT_TRUE(marks.toggle({ 1, 1 }));
    EXPECT_FALSE(marks.toggle({ 1, 1 }));
    EXPECT_TRUE(marks.add({ 1, 2 }));
    ASSERT_TRUE(marks.save());

    BookmarkStore read(path);
    read.load();
    // 2:255 and 1:2 remain; the two toggles of 1:1 cancelled each other.
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.at({ 2, 255 }).colour, 3);
    EXPECT_EQ(read.folders(), QStringList { QStringLiteral("للحفظ") });
    EXPECT_EQ(read.matching({}, QStringLiteral("للحفظ")).size(), 1);
    // The sura's name finds 1:2, which still has the default name made from it.
    EXPECT_EQ(read.matching(QStringLiteral("الفاتحة")).size(), 1);

    // Copies of the stored marks with their times moved by a minute either way, so that one is
    // newer than its original and the other older.
    Bookmark newer = read.at({ 1, 2 });
    newer.name = QStringLiteral("من جهاز آخر");
    newer.changed = newer.changed.addSecs(60);
    Bookmark older = read.at({ 2, 255 });
    older.colour = 0;
    older.changed = older.changed.addSecs(-60);
    // 9:9 is added, the newer 1:2 replaces its original, and the older 2:255 is passed over.
    // Unlike notes, a bookmark keeps one version and does not join the two.
    const BookmarkStore::MergeCounts counts = read.merge(
        { newer, older, Bookmark { { 9, 9 }, QStringLiteral("جديدة"), 4, {}, at(1) } });
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.merged, 1);
    EXPECT_EQ(counts.unchanged, 1);
    EXPECT_EQ(read.at({ 1, 2 }).name, QStringLiteral("من جهاز آخر"));
    // The older copy carried colour 0, so a 3 here shows that it did not overwrite the mark.
    EXPECT_EQ(read.at({ 2, 255 }).colour, 3);
}

} // namespace
