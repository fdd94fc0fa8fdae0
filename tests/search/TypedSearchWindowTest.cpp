// The typed search panel of the search window, driven through its controls: the kinds and
// their captions, a search with its count and sorted rows, stop, one sura, the hand-over to
// the browser and the linked tables back on the current aya afterwards.
#include "search/SearchWindowRoot.h"

#include "browser/TFrmBrowser.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/SearchResultBar.h"
#include "search/TFormSearch.h"
#include "search/TypedKinds.h"
#include "search/TypedProgressRow.h"
#include "store/TAllData.h"
#include <QTextCursor>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString copyOf(const char* s) { return u' ' + u8(s) + u' '; }

const QString kHadith = u8("الأحاديث ذات الصـــلة");
const QString kDorra = u8("الــــــــــــــــــــــــــدرة");
const QString kMeanings = u8("القراءات والمعاني");
const QString kReadings = u8("تفصيل القراءات");
const QString kSuraInfo = u8("معلومات السورة");

// Ayas 1-3 are sura 1, 4-6 sura 2, 7-8 sura 3 (the search window's small root).
class TypedSearchWindow : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    SearchWindowRoot fixture;
    TFormSearch* w = nullptr;

    void SetUp() override
    {
        fixture.add(u8("Quraat.DAT"), { { "Id", 1 }, { "Quraat", copyOf("قال حمزة") } });
        fixture.add(u8("Quraat.DAT"), { { "Id", 5 }, { "Quraat", copyOf("وقال نافع") } });
        for (int id = 1; id <= 8; ++id)
            fixture.add(u8("Links.DAT"),
                { { "id", id }, { "LStart", 0 }, { "LLength", 3 }, { "Type", 1 },
                    { "Explains", copyOf("معنى قال هنا") } });
        fixture.add(u8("SourInfo.DAT"),
            { { "SouraName", SearchWindowRoot::suraName(1) }, { "SouraNum", 1 },
                { "Information", copyOf("سورة قال فيها") } });
        fixture.add(u8("SourInfo.DAT"),
            { { "SouraName", SearchWindowRoot::suraName(2) }, { "SouraNum", 2 },
                { "Information", copyOf("لا شيء") } });
        fixture.add(u8("InfoLink.DAT"),
            { { "id", 2 }, { "Had", copyOf("حديث فقال فيه") }, { "Had_", u8("حديثٌ فَقَالَ فيهم: قَالَ فيه") },
                { "Ahkam", copyOf("حكم قال") }, { "Ahkam_", u8("حُكْمٌ قَالَ") } });
        fixture.add(u8("InfoLink.DAT"), { { "id", 7 }, { "Dorra", copyOf("بيت قال") } });
        fixture.start();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
        FrmBrowser->MenuItem5->trigger();
        w = FormSearch;
        w->FormActivate();
        w->AdvGlassButton1->click();
    }

    void tick(std::initializer_list<FlatCheckBox*> boxes)
    {
        for (FlatCheckBox* b : boxes)
            b->setChecked(true);
    }
    // The walk runs in slices from the event loop: a start returns at once, and the rows come
    // when the loop has run the slices.
    void waitForTheSearch()
    {
        QElapsedTimer clock;
        clock.start();
        while (w->isTypedSearchRunning() && clock.elapsed() < 20000)
            QCoreApplication::processEvents();
        ASSERT_FALSE(w->isTypedSearchRunning());
    }
    void start()
    {
        w->AdvGlassButton8->click();
        waitForTheSearch();
    }
    void search(const QString& term)
    {
        w->Edit3->setText(term);
        emit w->Edit3->returnPressed();
        waitForTheSearch();
    }

    struct Row {
        QString item;
        int id;
        bool operator==(const Row&) const = default;
    };
    static QList<Row> rows()
    {
        const MemoryTable* t = AllData->MemoryTable;
        QList<Row> out;
        for (int r = 0; r < t->recordCount(); ++r)
            out << Row { t->valueAt(r, u"itemname").toString(), t->valueAt(r, u"id").toInt() };
        return out;
    }
    static QList<Row> rowsOf(const QString& item, std::initializer_list<int> ids)
    {
        QList<Row> out;
        for (int id : ids)
            out << Row { item, id };
        return out;
    }

    // The four tables follow the aya cursor again, on the records of aya 5 (sura 2).
    static void expectBackOnAyaFive()
    {
        struct Expect {
            Table* table;
            int count;
        };
        const Expect expects[] = { { AllData->QuraatTable, 1 }, { AllData->LinkTable, 1 },
            { AllData->S_infoTable, 1 }, { AllData->InfoTable, 0 } };
        for (const Expect& e : expects) {
            SCOPED_TRACE(e.table->objectName().toStdString());
            ASSERT_TRUE(e.table->isOpen());
            EXPECT_EQ(e.table->masterSource(), AllData->DataSource1);
            EXPECT_FALSE(e.table->hasRange());
            EXPECT_FALSE(e.table->isFiltered());
            EXPECT_EQ(e.table->recordCount(), e.count);
        }
        EXPECT_FALSE(AllData->InfoRefreshSuspended);
    }
};

TEST_F(TypedSearchWindow, PanelShowsTheKindsInOrderWithTheirCaptions)
{
    ASSERT_TRUE(w->Panel13->isVisible());
    QList<FlatCheckBox*> boxes = w->Panel13->findChildren<FlatCheckBox*>();
    // The kinds' boxes; the matching options have boxes of their own.
    boxes.removeIf([](FlatCheckBox* b) { return !b->objectName().startsWith(u"PCheck"); });
    std::sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList names;
    for (FlatCheckBox* b : boxes) {
        names << b->objectName();
        EXPECT_FALSE(b->isChecked());
        for (const TypedKind& kind : TypedKinds::all())
            for (const TypedKindBox& k : kind.boxes)
                if (k.checkBox == b->objectName()) {
                    EXPECT_EQ(b->text(), k.caption);
                }
    }
    EXPECT_EQ(names, TypedKinds::panelOrder());
    EXPECT_EQ(w->PCheck4->text(), u8("من الإعجــاز العلمــــي "));
    EXPECT_EQ(w->PCheck10->text(), u8("القــــــــــــــــــــراءات"));

    EXPECT_TRUE(w->RadioButton8->isChecked());
    EXPECT_TRUE(w->RadioButton13->isChecked());
    EXPECT_FALSE(w->RxDBLookupCombo4->isEnabled());
    EXPECT_FALSE(w->AdvGlassButton4->isEnabled());
    EXPECT_FALSE(w->AdvGlassButton5->isEnabled());
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   0"));

    w->RadioButton14->click();
    EXPECT_TRUE(w->RxDBLookupCombo4->isEnabled());
    w->RadioButton13->click();
    EXPECT_FALSE(w->RxDBLookupCombo4->isEnabled());
    EXPECT_EQ(w->RxDBLookupCombo4->currentIndex(), -1);
}

TEST_F(TypedSearchWindow, FindsSortsAndCountsInEveryWayOfMatching)
{
    SearchWindowRoot::go(2, 2);
    tick({ w->PCheck1, w->PCheck11, w->PCheck14, w->PCheck2, w->PCheck19 });

    // While InfoLink.DAT is walked (its link cut) its after-move work sleeps.
    w->setTypedEventSlice(0);
    bool sawInfoWalk = false, infoWalkAwake = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (w->isTypedSearchRunning() && !AllData->InfoTable->masterSource()) {
            sawInfoWalk = true;
            infoWalkAwake |= !AllData->InfoRefreshSuspended;
        }
    });
    watch.start(0);
    search(u8("قال"));
    watch.stop();
    EXPECT_TRUE(sawInfoWalk);
    EXPECT_FALSE(infoWalkAwake);

    // Sorted by item name; within one, in the order walked. Approximate matching finds فقال
    // and وقال too.
    const QList<Row> all = rowsOf(kHadith, { 2 }) + rowsOf(kDorra, { 7 })
        + rowsOf(kMeanings, { 1, 2, 3, 4, 5, 6, 7, 8 }) + rowsOf(kReadings, { 1, 5 })
        + rowsOf(kSuraInfo, { 1 });
    EXPECT_EQ(rows(), all);
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   13"));
    EXPECT_TRUE(w->AdvGlassButton5->isEnabled());
    EXPECT_FALSE(w->AdvGlassButton4->isEnabled());
    EXPECT_EQ(w->DBAdvGrid1->model()->rowCount(), 13);
    EXPECT_EQ(w->DBAdvGrid1->selectedRow(), 0);
    expectBackOnAyaFive();

    // Ticking the other readings box as well changes nothing: one kind, one walk.
    w->PCheck10->setChecked(true);
    start();
    EXPECT_EQ(rows(), all);

    w->RadioButton7->setChecked(true);
    start();
    EXPECT_EQ(rows(),
        rowsOf(kDorra, { 7 }) + rowsOf(kMeanings, { 1, 2, 3, 4, 5, 6, 7, 8 }) + rowsOf(kReadings, { 1 })
            + rowsOf(kSuraInfo, { 1 }));

    // One sura with the box empty searches them all; with the box set, that sura only.
    w->RadioButton8->setChecked(true);
    w->RadioButton14->click();
    start();
    EXPECT_EQ(rows(), all);
    const int i = w->RxDBLookupCombo4->findText(SearchWindowRoot::suraName(2));
    ASSERT_GE(i, 0);
    w->RxDBLookupCombo4->setCurrentIndex(i);
    emit w->RxDBLookupCombo4->activated(i);
    EXPECT_EQ(AllData->AyatIDTb->fieldByName(u"SouraNum").asInteger(), 2);
    start();
    EXPECT_EQ(rows(), rowsOf(kMeanings, { 4, 5, 6 }) + rowsOf(kReadings, { 5 }));
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   4"));
    expectBackOnAyaFive();

    // A term found nowhere.
    search(u8("غائب"));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   0"));
    EXPECT_FALSE(w->AdvGlassButton5->isEnabled());
}

TEST_F(TypedSearchWindow, StopDuringTheLinksWalkKeepsWhatWasFoundAndSkipsTheRest)
{
    SearchWindowRoot::go(2, 2);
    tick({ w->PCheck1, w->PCheck10, w->PCheck14, w->PCheck2, w->PCheck19 });
    w->setTypedEventSlice(0);
    bool pressed = false;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        // Well into the walk of Links.DAT the reader presses stop, and start again.
        if (pressed || AllData->LinkTable->masterSource() || AllData->MemoryTable->recordCount() < 5)
            return;
        pressed = true;
        EXPECT_TRUE(w->AdvGlassButton4->isEnabled());
        EXPECT_FALSE(w->AdvGlassButton5->isEnabled());
        w->AdvGlassButton4->click();
        w->AdvGlassButton8->click();
    });
    reader.start(0);
    search(u8("قال"));
    reader.stop();
    ASSERT_TRUE(pressed);

    const QList<Row> found = rows();
    const qsizetype links = std::count_if(found.begin(), found.end(),
        [](const Row& r) { return r.item == kMeanings; });
    EXPECT_GE(links, 3);
    EXPECT_LT(links, 8);
    EXPECT_EQ(found.size(), links + 2);
    EXPECT_EQ(found.mid(links), rowsOf(kReadings, { 1, 5 }));
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   ") + QString::number(found.size()));
    EXPECT_FALSE(w->AdvGlassButton4->isEnabled());
    EXPECT_FALSE(w->isTypedSearchRunning());
    expectBackOnAyaFive();
}

TEST_F(TypedSearchWindow, TheWalkRunsFromTheEventLoopAndAStopEndsItAtTheNextSlice)
{
    SearchWindowRoot::go(2, 2);
    tick({ w->PCheck1, w->PCheck10, w->PCheck2 });
    w->Edit3->setText(u8("قال"));
    w->AdvGlassButton8->click();
    // The click comes back before the walk has read anything: no event runs inside the walk.
    EXPECT_TRUE(w->isTypedSearchRunning());
    EXPECT_TRUE(w->AdvGlassButton4->isEnabled());
    EXPECT_TRUE(w->Label2->text().isEmpty());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    w->AdvGlassButton4->click();
    waitForTheSearch();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   0"));
    EXPECT_FALSE(w->AdvGlassButton4->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    expectBackOnAyaFive();

    // Left to run, the same search finds everything.
    start();
    EXPECT_EQ(rows().size(), 1 + 8 + 2);
}

TEST_F(TypedSearchWindow, ShowsARowInTheBrowserAndTheBarWalksTheTypedList)
{
    tick({ w->PCheck1, w->PCheck14, w->PCheck2 });
    search(u8("قال"));
    // الأحاديث 2, تفصيل القراءات 1 and 5, معلومات السورة 1.
    ASSERT_EQ(rows().size(), 4);
    w->DBAdvGrid1->setCurrentIndex(w->DBAdvGrid1->model()->index(2, 0));
    w->AdvGlassButton5->click();
    EXPECT_FALSE(w->isVisible());
    TFrmBrowser* b = FrmBrowser;
    EXPECT_EQ(SearchResultBar::instance()->source(), ResultSource::Typed);
    EXPECT_EQ(b->LblSearchCounter->text(), u8("3 / 4"));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("2:2")); // aya id 5
    EXPECT_EQ(b->Edit2->text(), u8("قال"));

    // The sura row goes to the sura's first aya; ">>" to the first row.
    b->AdvGlassButton11->click();
    EXPECT_EQ(b->LblSearchCounter->text(), u8("4 / 4"));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("1:1"));
    SearchWindowRoot::go(3, 1);
    b->AdvGlassButton16->click();
    EXPECT_EQ(b->LblSearchCounter->text(), u8("1 / 4"));
    EXPECT_EQ(SearchWindowRoot::currentPlace(), u8("1:2")); // aya id 2
}

TEST_F(TypedSearchWindow, AnErrorEndsTheSearchQuietlyWithEverythingPutBack)
{
    SearchWindowRoot::go(2, 2);
    tick({ w->PCheck1, w->PCheck2 });
    search(u8("قال"));
    ASSERT_FALSE(rows().isEmpty());
    // A sura the id table does not know (a list gone stale) makes the store fail.
    w->RadioButton14->click();
    w->RxDBLookupCombo4->addItem(u8("سورة غائبة"));
    w->RxDBLookupCombo4->setCurrentIndex(w->RxDBLookupCombo4->count() - 1);
    start();
    EXPECT_TRUE(dialogs.entries().isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   0"));
    EXPECT_FALSE(w->AdvGlassButton4->isEnabled());
    EXPECT_FALSE(w->AdvGlassButton5->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    expectBackOnAyaFive();
}

// The bar counts the records walked against those of every ticked table; its stop button
// ends the walk at the next slice, and the row then says how far the search came.
TEST_F(TypedSearchWindow, ProgressBarCountsRecordsAndItsStopSaysWhatWasFound)
{
    SearchWindowRoot::go(2, 2);
    TypedProgressRow* row = w->typedProgressRow;
    QProgressBar* bar = w->findChild<QProgressBar*>(u8("typedProgress"));
    auto* stop = w->findChild<QAbstractButton*>(u8("typedStop"));
    ASSERT_TRUE(bar && stop);
    EXPECT_FALSE(row->isVisible());
    // Quraat 2 records, Links 8, InfoLink 2.
    tick({ w->PCheck1, w->PCheck10, w->PCheck2 });
    w->setTypedEventSlice(0); // one record a slice
    QList<int> values;
    int maximum = 0;
    bool pressed = false;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (!w->isTypedSearchRunning())
            return;
        EXPECT_TRUE(row->isVisible());
        values << bar->value();
        maximum = bar->maximum();
        // Half way into the readings and meanings the reader presses the bar's stop.
        if (!pressed && bar->value() >= 6) {
            pressed = true;
            EXPECT_TRUE(bar->text().contains(u8("من 12"))) << bar->text().toStdString();
            stop->click();
        }
    });
    reader.start(0);
    search(u8("قال"));
    reader.stop();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(maximum, 12);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    const qsizetype found = rows().size();
    EXPECT_GE(found, 2);
    EXPECT_LT(found, 2 + 8);
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   ") + QString::number(found));
    // The row stays to say so, in words, with what was found until then.
    EXPECT_TRUE(row->isVisible());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(bar->text().startsWith(u8("أوقف البحث بعد "))) << bar->text().toStdString();
    EXPECT_TRUE(bar->text().endsWith(u8("الموافقات حتى التوقف ") + QString::number(found)))
        << bar->text().toStdString();
    EXPECT_EQ(w->DBAdvGrid1->model()->rowCount(), found);
    expectBackOnAyaFive();

    // Left to run, the search finds everything and the row goes away.
    start();
    EXPECT_EQ(rows().size(), 2 + 8 + 1);
    EXPECT_FALSE(row->isVisible());

    // A stop before anything was walked finds nothing and says so.
    w->Edit3->setText(u8("قال"));
    w->AdvGlassButton8->click();
    stop->click();
    waitForTheSearch();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(bar->text().endsWith(u8("ولا موافقات حتى التوقف"))) << bar->text().toStdString();
}

// Letter folding on the typed panel is the same remembered choice as the Quran search's.
TEST_F(TypedSearchWindow, TypedFoldIsTheSearchFoldChoice)
{
    auto* fold = w->findChild<QAbstractButton*>(u8("typedFold"));
    auto* quranFold = w->findChild<QAbstractButton*>(u8("searchFold"));
    ASSERT_TRUE(fold && quranFold);
    EXPECT_EQ(fold->isChecked(), quranFold->isChecked());
    fold->setChecked(false);
    tick({ w->PCheck1 });
    search(u8("قال"));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_FALSE(w->typedOptions().fold);
    fold->setChecked(true);
    EXPECT_TRUE(quranFold->isChecked());
    EXPECT_TRUE(w->typedOptions().fold);
    quranFold->setChecked(false);
    EXPECT_FALSE(fold->isChecked());
}

TEST_F(TypedSearchWindow, ClosingThePanelPutsTheLinkedTablesBack)
{
    SearchWindowRoot::go(2, 2);
    AllData->LinkTable->setRange({ 1 }, { 1 });
    AllData->InfoRefreshSuspended = true;
    w->AdvGlassButton2->click();
    EXPECT_TRUE(w->Panel13->isHidden());
    EXPECT_TRUE(w->isVisible());
    expectBackOnAyaFive();
    // An empty list is not handed to the browser: the window stays.
    w->AdvGlassButton5Click();
    EXPECT_TRUE(w->isVisible());
}

// An opened typed result has every match of its term coloured in the browser's view of its
// kind, as the search applied the term; moving on to another aya shows the view as it is.
TEST_F(TypedSearchWindow, OpenedResultHasEveryMatchColouredInItsView)
{
    struct Case {
        const char* what;
        const char* term;
        bool exact, fold;
        QStringList red;
    };
    const Case cases[] = {
        { "a term twice, inside a word too", "قال", false, false, { u8("قَالَ"), u8("قَالَ") } },
        { "whole word only", "فيه", true, false, { u8("فيه") } },
        { "folded", "فية", false, true, { u8("فيه"), u8("فيه") } },
    };
    auto* fold = w->findChild<FlatCheckBox*>(QStringLiteral("typedFold"));
    ASSERT_TRUE(fold);
    tick({ w->PCheck2 });
    RichView* hadith = FrmBrowser->RxDBRichEdit2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!w->isVisible())
            FrmBrowser->MenuItem5->trigger();
        (c.exact ? w->RadioButton7 : w->RadioButton8)->setChecked(true);
        fold->setChecked(c.fold);
        search(u8(c.term));
        ASSERT_EQ(rows().size(), 1);
        w->AdvGlassButton5->click();
        ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("1:2"));
        EXPECT_EQ(SearchWindowRoot::redTexts(hadith), c.red);
        EXPECT_EQ(hadith->selLength(), 0);
    }
    // At night the marks take the night ink of their red, readable on the dark paper.
    NightLook::setOn(true);
    const int marked = int(hadith->plainText().indexOf(u8("فيه"))) + 1;
    QTextCursor at(hadith->document());
    at.setPosition(marked);
    const QColor ink = at.charFormat().foreground().color();
    EXPECT_NE(ink, QColor(Qt::red));
    EXPECT_GE(NightLook::contrast(ink, hadith->palette().color(QPalette::Base)), NightLook::minimumContrast);
    NightLook::setOn(false);
    EXPECT_EQ(SearchWindowRoot::redTexts(hadith).size(), 2);
    // A second result of the same aya in another kind: its view is marked, the first's not.
    FrmBrowser->MenuItem5->trigger();
    tick({ w->PCheck3 });
    search(u8("حكم"));
    ASSERT_EQ(rows().size(), 1);
    w->AdvGlassButton5->click();
    EXPECT_EQ(SearchWindowRoot::redTexts(FrmBrowser->RxDBRichEdit8), QStringList { u8("حُكْمٌ") });
    FrmBrowser->MenuItem5->trigger();
    search(u8("قال"));
    ASSERT_EQ(rows().size(), 2); // أحاديث, then أحكام: the grid sorts by kind
    w->DBAdvGrid1->setCurrentIndex(w->DBAdvGrid1->model()->index(1, 0));
    w->AdvGlassButton5->click();
    EXPECT_EQ(SearchWindowRoot::redTexts(FrmBrowser->RxDBRichEdit8), QStringList { u8("قَالَ") });
    FrmBrowser->AdvGlassButton16->click(); // ">>" the hadith row, on the same aya
    ASSERT_EQ(SearchWindowRoot::currentPlace(), u8("1:2"));
    EXPECT_EQ(SearchWindowRoot::redTexts(hadith), (QStringList { u8("قَالَ"), u8("قَالَ") }));
    EXPECT_TRUE(SearchWindowRoot::redTexts(FrmBrowser->RxDBRichEdit8).isEmpty());
    // Another aya, then the result's aya again without the bar: no marks.
    FrmBrowser->AdvGlassButton12->click();
    SearchWindowRoot::go(1, 1);
    SearchWindowRoot::go(1, 2);
    EXPECT_TRUE(SearchWindowRoot::redTexts(hadith).isEmpty());
    fold->setChecked(false);
}

} // namespace
