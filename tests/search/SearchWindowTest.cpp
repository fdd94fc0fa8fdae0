// The search window's Quran text search, driven through its controls: the options as the
// search applies them, the results and the counter, the marks in the aya view, the order and
// the sura/aya picker, and the hand-over to the browser's result bar.
#include "search/SearchWindowRoot.h"

#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/SearchHistoryBox.h"
#include "search/SearchResultBar.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class SearchWindow : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    SearchWindowRoot fixture;
    TFormSearch* w = nullptr;

    void SetUp() override
    {
        fixture.start();
        FrmBrowser->show();
        FrmBrowser->MenuItem5->trigger();
        w = FormSearch;
        ASSERT_TRUE(w->isVisible());
    }

    // Types a query and presses "بدء البحث".
    void search(const QString& query)
    {
        w->SrchText->setText(query);
        w->AdvGlassButton3->click();
    }

    static QString counter() { return FormSearch->RxLabel7->text(); }
    QStringList red() const { return SearchWindowRoot::redTexts(w->RxRichEdit4); }
    // The reader clicks a row of a grid.
    static void chooseRow(DataGrid* grid, int row) { grid->setCurrentIndex(grid->model()->index(row, 0)); }
};

TEST_F(SearchWindow, OpensFromTheBrowserMenuOnTheCurrentAya)
{
    EXPECT_TRUE(FrmBrowser->JvgListBox1->isHidden());
    EXPECT_EQ(w->RxRichEdit4->plainText(), SearchWindowRoot::ayas()[0].ayat);
    EXPECT_EQ(w->RxLabel7->text(), u8("الموافقات"));
    EXPECT_FALSE(w->AdvGlassButton6->isEnabled());
    // Defaults of the three groups.
    EXPECT_TRUE(w->RadioButton3->isChecked());
    EXPECT_TRUE(w->RadioButton15->isChecked());
    EXPECT_TRUE(w->RadioButton10->isChecked());
    EXPECT_EQ(w->size(), QSize(800, 600));
    // Moving the aya cursor elsewhere brings its aya to the top of the window.
    SearchWindowRoot::go(2, 2);
    EXPECT_EQ(w->RxRichEdit4->plainText(), SearchWindowRoot::ayas()[4].ayat);
}

// Every rule of the query over the small fixture: which ayas come, in the table's order, and
// which options the search left on.
TEST_F(SearchWindow, FindsWhatEachModeAndOptionAsksFor)
{
    enum Mode { Exact, Part, Phrase };
    struct Case {
        const char* query;
        Mode mode;
        bool orJoin, marks, currentSura;
        const char* places;
        Mode modeAfter;
        bool marksAfter;
    };
    const Case cases[] = {
        { "قال", Exact, false, false, false, "1:1 2:3 3:1", Exact, false },
        { "قال", Part, false, false, false, "1:1 1:2 2:3 3:1", Part, false },
        { "قال الله", Exact, false, false, false, "3:1", Exact, false },
        { "رب الرحمن", Exact, false, false, false, "", Exact, false },
        { "رب الرحمن", Exact, true, false, false, "1:1 2:2", Exact, false },
        { "قال الناس", Phrase, false, false, false, "2:3", Phrase, false },
        // A dash turns to part of a word, even from a phrase, and cuts the query into items.
        { "-ون", Exact, false, false, false, "2:1", Part, false },
        { "ال-", Phrase, false, false, false, "1:3 2:2 2:3 3:1", Part, false },
        { "ال-ناس", Exact, false, false, false, "1:3 2:2 2:3 3:1", Part, false },
        // Marks in the query search the marked text; without them the option is turned off.
        { "قَالَ", Exact, false, true, false, "1:1 2:3 3:1", Exact, true },
        { "قال", Exact, false, true, false, "1:1 2:3 3:1", Exact, false },
        { "الرَّحْمَنِ", Exact, false, false, false, "", Exact, false },
        // The current aya is in sura 2.
        { "قال", Part, false, false, true, "2:3", Part, false },
        // Quote and wildcard characters are plain characters of an item or keep their meaning;
        // none of them breaks the statement.
        { "قال'", Part, false, false, false, "", Part, false },
        { "ق%ل", Part, false, false, false, "1:1 1:2 2:3 3:1", Part, false },
        { "غير موجود", Exact, true, false, false, "", Exact, false },
    };
    QRadioButton* modes[] = { w->RadioButton3, w->RadioButton2, w->RadioButton9 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        SearchWindowRoot::go(2, 1);
        modes[c.mode]->setChecked(true);
        (c.orJoin ? w->RadioButton16 : w->RadioButton15)->setChecked(true);
        w->CheckBox2->setChecked(c.marks);
        w->CheckBox3->setChecked(c.currentSura);
        search(u8(c.query));
        EXPECT_EQ(SearchWindowRoot::resultPlaces(), QString::fromUtf8(c.places));
        EXPECT_TRUE(modes[c.modeAfter]->isChecked());
        EXPECT_EQ(w->CheckBox2->isChecked(), c.marksAfter);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const bool any = *c.places != 0;
        EXPECT_EQ(w->AdvGlassButton6->isEnabled(), any);
        if (any) {
            // The aya cursor is on the first result.
            EXPECT_EQ(SearchWindowRoot::currentPlace(), SearchWindowRoot::resultPlaces().section(u' ', 0, 0));
        } else {
            EXPECT_EQ(counter(), u8("الموافقات = 0 / 0"));
        }
    }
}

TEST_F(SearchWindow, BlankQueryDoesNothing)
{
    search(u8("قال"));
    const QString before = SearchWindowRoot::resultPlaces();
    search(u8("   "));
    EXPECT_EQ(SearchWindowRoot::resultPlaces(), before);
    EXPECT_EQ(w->SrchText->history(), QStringList { u8("قال") });
}

TEST_F(SearchWindow, CounterFollowsTheRowAndTheRepeatOption)
{
    search(u8("قال"));
    EXPECT_EQ(counter(), u8("الموافقات = 1 / 3"));
    // Turned on after the search: the row count stands as the total until the next search.
    w->CheckBox5->setChecked(true);
    EXPECT_EQ(counter(), u8("مكرر = 3    الموافقات = 1 / 3"));
    chooseRow(w->DBGrid2, 2);
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("3:1"));
    EXPECT_EQ(counter(), u8("مكرر = 3    الموافقات = 3 / 3"));

    // 1:1, 2:3 once each and 3:1 twice; the counter is back on the first row.
    search(u8("قال"));
    EXPECT_EQ(w->repeatTotal(), 4);
    EXPECT_EQ(counter(), u8("مكرر = 4    الموافقات = 1 / 3"));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("1:1"));

    // With marks the count is taken in the marked text: "قَالَ" in Ayat, not in the plain copy.
    w->CheckBox2->setChecked(true);
    w->RadioButton2->setChecked(true);
    search(u8("قَالَ"));
    EXPECT_EQ(SearchWindowRoot::resultPlaces(), u8("1:1 1:2 2:3 3:1"));
    EXPECT_EQ(w->repeatTotal(), 5);
    w->CheckBox5->setChecked(false);
    EXPECT_EQ(counter(), u8("الموافقات = 1 / 4"));
}

TEST_F(SearchWindow, MarksTheMatchedWordsOfTheShownAya)
{
    // Exact: both of two equal words, each where it stands.
    search(u8("الكتاب"));
    ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("1:3"));
    EXPECT_EQ(red(), (QStringList { u8("الْكِتَابُ"), u8("الْكِتَابُ") }));
    EXPECT_EQ(w->RxRichEdit4->plainText().count(u8("الْكِتَابُ")), 2);

    // Part of a word: every word that holds the item, each with its marks.
    w->RadioButton2->setChecked(true);
    search(u8("قال"));
    chooseRow(w->DBGrid2, 1);
    ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("1:2"));
    EXPECT_EQ(red(), (QStringList { u8("فَقَالُوا"), u8("وَقَالَ") }));

    // A word ending in the item, not one that holds it earlier too.
    search(u8("-ون"));
    ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("2:1"));
    EXPECT_EQ(red(), QStringList { u8("يُؤْمِنُونَ") });

    // A phrase typed without marks is marked over the marked text, the blank and the marks
    // between its letters included, the mark after its last letter not.
    w->RadioButton9->setChecked(true);
    search(u8("الرحمن الرحيم"));
    ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("2:2"));
    EXPECT_EQ(red(), QStringList { u8("الرَّحْمَنِ الرَّحِيم") });
}

TEST_F(SearchWindow, HistoryKeepsTheLatestFirstAndAtMostTwoHundred)
{
    for (const char* q : { "قال", "رب", "الناس" })
        search(u8(q));
    search(u8("قال"));
    EXPECT_EQ(w->SrchText->history(), (QStringList { u8("قال"), u8("الناس"), u8("رب") }));
    for (int i = 0; i < 205; ++i) {
        w->SrchText->setText(QString::number(i));
        w->SrchText->addToHistory();
    }
    EXPECT_EQ(w->SrchText->history().size(), SearchHistoryBox::maxEntries);
    EXPECT_EQ(w->SrchText->history().first(), u8("204"));
    EXPECT_EQ(w->SrchText->history().last(), u8("5"));
}

TEST_F(SearchWindow, OrdersOfTheAyaTableAndTheResultsFollowTheRightAya)
{
    w->RadioButton11->click();
    EXPECT_EQ(AllData->QrTable->indexName().toLower(), u8("souraname"));
    AllData->QrTable->first();
    // "آل عمران" sorts before "البقرة" and "الفاتحة".
    EXPECT_EQ(SearchWindowRoot::currentPlace().section(u':', 0, 0), u8("3"));
    EXPECT_EQ(w->DBGrid1->selectedRow(), 0);

    // A result is found by sura and aya whatever the order, and the order stays.
    search(u8("الرحمن"));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:2"));
    EXPECT_EQ(AllData->QrTable->indexName().toLower(), u8("souraname"));

    w->RadioButton12->click();
    EXPECT_EQ(AllData->QrTable->indexName().toLower(), u8("ac_n"));
    w->RadioButton10->click();
    EXPECT_EQ(AllData->QrTable->indexName().toLower(), u8("s_a"));
    // Choosing a row of the aya grid moves the aya cursor.
    chooseRow(w->DBGrid1, 5);
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:3"));
    EXPECT_EQ(w->DBText3->text(), u8("3"));
}

TEST_F(SearchWindow, GoesToASuraAndAnAyaAndColoursTheAyaBox)
{
    auto chooseSura = [&](const QString& name) {
        const int i = w->RxDBLookupCombo2->findText(name);
        ASSERT_GE(i, 0);
        w->RxDBLookupCombo2->setCurrentIndex(i);
        emit w->RxDBLookupCombo2->activated(i);
    };
    chooseSura(SearchWindowRoot::suraName(2));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:1"));
    EXPECT_FALSE(w->isMarkedWrong());

    w->Edit1->setText(u8("3"));
    emit w->Edit1->returnPressed();
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:3"));
    EXPECT_FALSE(w->isMarkedWrong());

    w->Edit1->setText(u8("9"));
    emit w->Edit1->returnPressed();
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:1"));
    EXPECT_TRUE(w->isMarkedWrong());

    // Not a number: the general message, the cursor on the sura's first aya, the order kept.
    w->RadioButton11->click();
    w->Edit1->setText(u8("x"));
    emit w->Edit1->returnPressed();
    EXPECT_EQ(dialogs.entries().size(), 1);
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:1"));
    EXPECT_EQ(AllData->QrTable->indexName().toLower(), u8("souraname"));
}

TEST_F(SearchWindow, ResultBarWalksTheHandedListInTheBrowser)
{
    TFrmBrowser* b = FrmBrowser;
    SearchResultBar* bar = SearchResultBar::instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(b->LblSearchCounter->isHidden());
    EXPECT_EQ(bar->source(), ResultSource::None);
    // With nothing handed the buttons do nothing.
    b->AdvGlassButton11->click();
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("1:1"));

    // An empty list is not handed: the window stays.
    search(u8("غير موجود"));
    w->AdvGlassButton6->click();
    EXPECT_TRUE(w->isVisible());

    search(u8("قال"));
    chooseRow(w->DBGrid2, 1);
    w->AdvGlassButton6->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(bar->source(), ResultSource::Quran);
    EXPECT_FALSE(b->LblSearchCounter->isHidden());
    EXPECT_FALSE(b->AdvGlassButton17->isHidden());
    EXPECT_EQ(b->LblSearchCounter->text(), u8("2 / 3"));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:3"));

    struct Step {
        QAbstractButton* button;
        const char* counter;
        const char* place;
    };
    const Step steps[] = {
        { b->AdvGlassButton11, "3 / 3", "3:1" }, // "<" next
        { b->AdvGlassButton11, "3 / 3", "3:1" }, // past the end stays on the last
        { b->AdvGlassButton10, "2 / 3", "2:3" }, // ">" previous
        { b->AdvGlassButton16, "1 / 3", "1:1" }, // ">>" first
        { b->AdvGlassButton10, "1 / 3", "1:1" }, { b->AdvGlassButton17, "3 / 3", "3:1" }, // "<<" last
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        s.button->click();
        EXPECT_EQ(b->LblSearchCounter->text(), u8(s.counter));
        EXPECT_EQ(SearchWindowRoot::currentPlace(), u8(s.place));
    }
    // The hidden search window keeps up with the walk.
    EXPECT_EQ(counter(), u8("الموافقات = 3 / 3"));
    EXPECT_EQ(red(), (QStringList { u8("قَالَ"), u8("قَالَ") }));

    b->AdvGlassButton12->click();
    EXPECT_TRUE(b->LblSearchCounter->isHidden());
    EXPECT_TRUE(b->AdvGlassButton11->isHidden());
    EXPECT_EQ(bar->source(), ResultSource::Quran);

    // Shown again from the window: the bar comes back with that list's counter.
    b->MenuItem5->trigger();
    w->RadioButton2->setChecked(true);
    search(u8("قال"));
    w->AdvGlassButton6->click();
    EXPECT_FALSE(b->LblSearchCounter->isHidden());
    EXPECT_EQ(b->LblSearchCounter->text(), u8("1 / 4"));
}

TEST_F(SearchWindow, CloseHidesTheWindowAndPutsTheLinkedTablesBack)
{
    SearchWindowRoot::go(2, 2);
    AllData->QuraatTable->setRange({ 1 }, { 1 });
    w->findChild<QAbstractButton*>(QStringLiteral("CloseButton"))->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(AllData->QuraatTable->hasRange());
    EXPECT_TRUE(AllData->QuraatTable->isOpen());
    EXPECT_EQ(AllData->QuraatTable->masterSource(), AllData->DataSource1);
}

// Every match of every searched word is coloured, in the search window's aya and in the
// browser's aya once the result is shown there (underlined there, apart from the links'
// colours), with the folding and the particles the search applied.
TEST_F(SearchWindow, EveryMatchIsColouredInTheResultAndInTheBrowser)
{
    enum Mode { Exact, Part, Phrase };
    struct Case {
        const char* what;
        const char* query;
        Mode mode;
        bool orJoin, fold, prefixes;
        int row;
        const char* place;
        QStringList red;
        QStringList browserRed = {}; // when it differs: the browser's marks take the marks after
    };
    const Case cases[] = {
        { "a word twice", "الكتاب", Exact, false, false, false, 0, "1:3", { u8("الْكِتَابُ"), u8("الْكِتَابُ") } },
        { "two words, AND", "قال الله", Exact, false, false, false, 0, "3:1",
            { u8("قَالَ"), u8("اللَّهُ"), u8("قَالَ") } },
        { "two words, OR", "الرحيم يؤمنون", Exact, true, false, false, 1, "2:2", { u8("الرَّحِيمِ") } },
        { "a phrase twice", "قال", Phrase, false, false, false, 3, "3:1", { u8("قَال"), u8("قَال") },
            { u8("قَالَ"), u8("قَالَ") } },
        { "folded", "يومنون", Exact, false, true, false, 0, "2:1", { u8("يُؤْمِنُونَ") } },
        { "with a particle", "قال", Exact, false, false, true, 1, "1:2", { u8("وَقَالَ") } },
        { "with the article and a particle", "الناس", Exact, false, false, true, 1, "3:2", { u8("وَالنَّاسِ") } },
    };
    QRadioButton* modes[] = { w->RadioButton3, w->RadioButton2, w->RadioButton9 };
    auto* fold = w->findChild<FlatCheckBox*>(QStringLiteral("searchFold"));
    auto* prefixes = w->findChild<FlatCheckBox*>(QStringLiteral("searchPrefixes"));
    ASSERT_TRUE(fold && prefixes);
    RichView* aya = FrmBrowser->rtfAyatBrowser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!w->isVisible())
            FrmBrowser->MenuItem5->trigger();
        modes[c.mode]->setChecked(true);
        (c.orJoin ? w->RadioButton16 : w->RadioButton15)->setChecked(true);
        fold->setChecked(c.fold);
        prefixes->setChecked(c.prefixes);
        search(u8(c.query));
        chooseRow(w->DBGrid2, c.row);
        ASSERT_EQ(SearchWindowRoot::currentPlace(), u8(c.place));
        EXPECT_EQ(red(), c.red);

        w->AdvGlassButton6->click();
        ASSERT_FALSE(w->isVisible());
        EXPECT_EQ(SearchWindowRoot::redTexts(aya), c.browserRed.isEmpty() ? c.red : c.browserRed);
        const int first = int(aya->plainText().indexOf(c.red.first()));
        QTextCursor at(aya->document());
        at.setPosition(first + 1);
        EXPECT_TRUE(at.charFormat().fontUnderline());
        EXPECT_EQ(aya->selLength(), 0);
    }
    // Walking the results with the bar marks each result's aya; another aya is not marked.
    FrmBrowser->AdvGlassButton16->click(); // ">>" the first result, 2:3
    ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("2:3"));
    EXPECT_EQ(SearchWindowRoot::redTexts(aya), QStringList { u8("النَّاسُ") });
    SearchWindowRoot::go(1, 1);
    EXPECT_TRUE(SearchWindowRoot::redTexts(aya).isEmpty());
    // At night the marks are the night ink of their red, readable on the dark paper, and the
    // day gives the red back.
    NightLook::setOn(true);
    FrmBrowser->AdvGlassButton16->click();
    const int marked = int(aya->plainText().indexOf(u8("النَّاسُ"))) + 1;
    QTextCursor c(aya->document());
    c.setPosition(marked);
    const QColor ink = c.charFormat().foreground().color();
    EXPECT_NE(ink, QColor(Qt::red));
    EXPECT_GE(NightLook::contrast(ink, aya->palette().color(QPalette::Base)), NightLook::minimumContrast);
    NightLook::setOn(false);
    EXPECT_EQ(SearchWindowRoot::redTexts(aya), QStringList { u8("النَّاسُ") });
    // Once the bar is closed the result's aya shows as it always does.
    FrmBrowser->AdvGlassButton17->click();
    FrmBrowser->AdvGlassButton12->click();
    SearchWindowRoot::go(1, 1);
    SearchWindowRoot::go(3, 2);
    EXPECT_TRUE(SearchWindowRoot::redTexts(aya).isEmpty());
    fold->setChecked(false);
    prefixes->setChecked(false);
}

} // namespace
