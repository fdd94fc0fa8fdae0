// The browser's pages and translations on a small root: sura 1 (ids 1-3) and sura 2 (ids 4-9)
// over three pages, the second starting at 1:3 so that sura 2 starts inside it, and a sajda
// at 2:5; translations in English, Urdu and Chinese.
#include "browser/BrowserMushaf.h"
#include "browser/TFrmBrowser.h"
#include "browser/TranslationPane.h"
#include "page/TFrmPage.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/PageControl.h"
#include "print/TForm1.h"
#include "store/TAllData.h"
#include "support/ReaderInput.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

void addPages(ShellRoot& shell)
{
    shell.root.table("Mushaf.DAT")
        .rows(QList<QVariantList> { { "page", 1, 1, 1, 1 }, { "page", 2, 3, 1, 3 }, { "page", 3, 7, 2, 4 },
            { "sajda", 1, 8, 2, 5 } });
}

void addTranslation(ShellRoot& shell, const char* code, const QString& prefix)
{
    QList<QVariantList> rows;
    for (int id = 1; id <= 9; ++id) {
        const QString text = prefix + QString::number(id);
        rows << QVariantList { id, id <= 3 ? 1 : 2, id <= 3 ? id : id - 3, text, text.toLower() };
    }
    const QString folder = QStringLiteral("Translation/") + QLatin1String(code);
    shell.root.table(folder, "Translation.DAT").rows(rows);
    shell.root.table(folder, "TranslationInfo.DAT")
        .row({ QString::fromLatin1(code), "Translator", "a source, CC BY-SA 4.0" });
}

int currentId() { return AllData->QrTable->fieldByName(u"id").asInteger(); }

// The browser's action that a key runs, as the key table binds it.
QAction* actionFor(QKeySequence keys)
{
    for (QAction* a : FrmBrowser->actions())
        if (a->shortcuts().contains(keys))
            return a;
    return nullptr;
}

class Mushaf : public ::testing::Test {
protected:
    ShellRoot shell;

    void SetUp() override { QSettings().remove(QLatin1String(TranslationPane::settingsKey)); }
    void start(bool pages = true, bool translations = true)
    {
        if (pages)
            addPages(shell);
        if (translations) {
            addTranslation(shell, "en", "Text ");
            addTranslation(shell, "ur", QStringLiteral("متن "));
            addTranslation(shell, "zh", QStringLiteral("经文"));
        }
        shell.start();
        FrmBrowser->show();
        mushaf = BrowserMushaf::of(FrmBrowser);
        ASSERT_NE(mushaf, nullptr);
    }
    BrowserMushaf* mushaf = nullptr;
};

} // namespace

TEST_F(Mushaf, PageKeysTurnByPagesAtTheEndsAndAcrossASuraStartInsideAPage)
{
    start();
    QAction* down = actionFor(QKeySequence(Qt::Key_PageDown));
    QAction* up = actionFor(QKeySequence(Qt::Key_PageUp));
    ASSERT_TRUE(down && up);
    auto press = [](QAction* a) { a->trigger(); };
    ShellRoot::go(1, 1);
    EXPECT_EQ(mushaf->pageLabel->text(), QStringLiteral("ص ١"));
    press(up); // page 1: nowhere before it
    EXPECT_EQ(currentId(), 1);
    press(down);
    EXPECT_EQ(currentId(), 3); // 1:3, where page 2 starts
    EXPECT_EQ(mushaf->pageLabel->text(), QStringLiteral("ص ٢"));
    ShellRoot::go(2, 1); // sura 2 starts inside page 2
    EXPECT_EQ(mushaf->pageLabel->text(), QStringLiteral("ص ٢"));
    press(down);
    EXPECT_EQ(currentId(), 7);
    press(down); // the last page: nowhere after it
    EXPECT_EQ(currentId(), 7);
    ShellRoot::go(2, 6);
    press(up); // inside a page, back to its first aya first
    EXPECT_EQ(currentId(), 7);
    press(up);
    EXPECT_EQ(currentId(), 3);
}

TEST_F(Mushaf, GoToPageTakesArabicIndicDigitsAndMarksOutOfRangeRed)
{
    start();
    FrmBrowser->MenuItem4Click();
    QLineEdit* field = FrmBrowser->Panel3->findChild<QLineEdit*>("gotoPage");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    struct Case {
        QString typed;
        int id; // where the cursor is after; 0: it stays
        bool red;
    };
    const Case cases[] = { { QStringLiteral("٣"), 7, false }, { QStringLiteral(" 2 "), 3, false },
        { QStringLiteral("4"), 0, true }, { QStringLiteral("0"), 0, true }, { QStringLiteral("٢ب"), 0, true },
        { QStringLiteral("۱"), 1, false } };
    for (const Case& c : cases) {
        ShellRoot::go(2, 2);
        ReaderInput::typeInto(field, c.typed);
        ReaderInput::pressEnter(field);
        EXPECT_EQ(currentId(), c.id ? c.id : 5) << c.typed.toStdString();
        EXPECT_EQ(FrmBrowser->isMarkedWrong(field), c.red) << c.typed.toStdString();
    }
}

TEST_F(Mushaf, SajdaAyaCarriesItsSignInTheAyaView)
{
    start();
    ShellRoot::go(2, 5);
    EXPECT_TRUE(FrmBrowser->rtfAyatBrowser->plainText().endsWith(QStringLiteral(" ۩")));
    ShellRoot::go(2, 6);
    EXPECT_FALSE(FrmBrowser->rtfAyatBrowser->plainText().contains(QStringLiteral("۩")));
}

TEST_F(Mushaf, TranslationPaneStartsWithNoneAndShowsEachScriptInItsDirectionAndFace)
{
    start();
    TranslationPane* pane = mushaf->translationPane;
    QComboBox* choice = FrmBrowser->findChild<QComboBox*>("translationLanguage");
    ASSERT_EQ(choice, pane->language());
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->itemText(0), QStringLiteral("بدون ترجمة"));
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_TRUE(pane->isHidden());
    const int pagesTop = FrmBrowser->AdvPageControl1->y();

    struct Case {
        const char* code;
        Qt::LayoutDirection direction;
        QFontDatabase::WritingSystem script;
        QString text;
    };
    const Case cases[] = { { "en", Qt::LeftToRight, QFontDatabase::Latin, "Text 5" },
        { "ur", Qt::RightToLeft, QFontDatabase::Arabic, QStringLiteral("متن 5") },
        { "zh", Qt::LeftToRight, QFontDatabase::SimplifiedChinese, QStringLiteral("经文5") } };
    ShellRoot::go(2, 2);
    for (const Case& c : cases) {
        choice->setCurrentIndex(choice->findData(QString::fromLatin1(c.code)));
        emit choice->activated(choice->currentIndex());
        EXPECT_TRUE(pane->isVisible()) << c.code;
        EXPECT_EQ(pane->textView()->toPlainText(), c.text) << c.code;
        EXPECT_EQ(pane->textView()->layoutDirection(), c.direction) << c.code;
        EXPECT_EQ(pane->textView()->document()->defaultTextOption().textDirection(), c.direction) << c.code;
        const QString family = pane->textView()->font().family();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(c.script))
            << c.code << ": " << family.toStdString() << " lacks the script";
        EXPECT_EQ(pane->sourceLabel()->text(), "a source, CC BY-SA 4.0");
        EXPECT_GT(FrmBrowser->AdvPageControl1->y(), pane->geometry().bottom())
            << "the pages move below the pane";
    }
    ShellRoot::go(1, 1); // the text follows the aya cursor
    EXPECT_EQ(pane->textView()->toPlainText(), QStringLiteral("经文1"));
    EXPECT_TRUE(pane->textForCopy().startsWith(QStringLiteral("经文1\na source")));
    pane->copyMenu()->findChild<QAction*>("translationCopyAll")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pane->textForCopy());
    EXPECT_EQ(QSettings().value(QLatin1String(TranslationPane::settingsKey)).toString(), "zh");

    // The aya report prints the chosen translation when the reader ticks it in the print menu.
    QAction* print = FrmBrowser->PopupMenu1->findChild<QAction*>("printWithTranslation");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    print->setChecked(true);
    EXPECT_EQ(Form1->QuickRep1->translation().text(1), QStringLiteral("经文1"));
    print->setChecked(false);
    EXPECT_TRUE(Form1->QuickRep1->translation().isEmpty());

    // Remembered for the next start; "none" hides the pane and gives the pages their room back.
    shell.stop();
    shell.start();
    mushaf = BrowserMushaf::of(FrmBrowser);
    EXPECT_EQ(mushaf->translationPane->currentCode(), "zh");
    mushaf->translationPane->choose({});
    EXPECT_TRUE(mushaf->translationPane->isHidden());
    EXPECT_EQ(FrmBrowser->AdvPageControl1->y(), pagesTop);
}

// A translation longer than the pane holds: whole lines of it over the attribution, never
// under it, and the rest reached by scrolling.
TEST_F(Mushaf, ALongTranslationStaysAboveItsAttributionAndScrolls)
{
    const QString urdu = QStringLiteral(
        "اللہ، وہ زندہ جاوید ہستی، جو تمام کائنات کو سنبھالے ہوئے ہے، اُس کے سوا کوئی خدا نہیں ہے ");
    addTranslation(shell, "ur", urdu.repeated(6));
    addTranslation(shell, "en",
        QStringLiteral("Allah - there is no deity except Him, the Ever-Living, ").repeated(12));
    start(true, false);
    TranslationPane* pane = mushaf->translationPane;
    ShellRoot::go(2, 2);
    for (const char* code : { "ur", "en" }) {
        SCOPED_TRACE(code);
        pane->choose(QString::fromLatin1(code));
        QApplication::processEvents();
        ASSERT_TRUE(pane->isVisible());
        QTextEdit* text = pane->textView();
        EXPECT_LE(text->geometry().bottom(), pane->sourceLabel()->geometry().top());
        EXPECT_GE(pane->sourceLabel()->geometry().bottom(), pane->sourceLabel()->geometry().top());
        EXPECT_LE(pane->sourceLabel()->geometry().bottom(), pane->height());
        // The lines in sight stand whole (but for the last pixel row of a line's box, which
        // the view gives up so that the next line is not drawn at all).
        const QTextBlock block = text->document()->begin();
        const qreal blockTop = text->document()->documentLayout()->blockBoundingRect(block).top();
        const int shown = text->viewport()->height();
        int whole = 0;
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const qreal top = blockTop + line.y();
            if (top + line.height() <= shown + 1.5) {
                ++whole;
            } else {
                EXPECT_GE(top + line.height() / 2, shown) << "line " << i << " half in sight";
            }
        }
        EXPECT_GE(whole, 2) << "two lines of every face, Nastaliq too";
        EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(text->verticalScrollBar()->value(), 0) << "the first line in sight";
    }
}

TEST_F(Mushaf, ARootWithoutPagesOrTranslationsHidesTheirControls)
{
    start(false, false);
    EXPECT_FALSE(mushaf->pageLabel->isVisible());
    EXPECT_FALSE(mushaf->pageViewButton->isVisible());
    EXPECT_FALSE(mushaf->translationPane->language()->isVisible());
    EXPECT_TRUE(mushaf->translationPane->isHidden());
    EXPECT_EQ(mushaf->openPageView(), nullptr);
    EXPECT_EQ(FrmBrowser->PopupMenu1->findChild<QAction*>("printWithTranslation"), nullptr);
    ShellRoot::go(2, 5);
    EXPECT_FALSE(FrmBrowser->rtfAyatBrowser->plainText().contains(QStringLiteral("۩")));
}

TEST_F(Mushaf, PageViewFollowsTheBrowserTurnsAtTheEndsAndAClickMovesTheBrowser)
{
    start();
    ShellRoot::go(2, 2);
    mushaf->pageViewButton->click();
    TFrmPage* view = mushaf->pageView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "FrmPage");
    EXPECT_EQ(view->page(), 2);
    EXPECT_EQ(view->rightView->currentAya(), 5);
    EXPECT_EQ(view->rightNumber->text(), QStringLiteral("٢"));
    // Page 2 holds 1:3, then sura 2's heading and basmala, then 2:1-2:3.
    EXPECT_EQ(view->rightView->headings(), QStringList { QStringLiteral("سورة البقرة") });
    EXPECT_EQ(view->rightView->basmalaSuras(), QList<int> { 2 });
    EXPECT_TRUE(view->rightView->toPlainText().contains(QStringLiteral("\u06DD٣")));

    view->nextPageButton->click();
    EXPECT_EQ(view->page(), 3);
    EXPECT_FALSE(view->nextPageButton->isEnabled());
    view->turn(+1);
    EXPECT_EQ(view->page(), 3);
    EXPECT_EQ(currentId(), 5); // turning pages leaves the browser where it is
    EXPECT_EQ(view->rightView->sajdaSigns().size(), 1);

    // A click on 2:6 moves the browser, and the view marks it.
    const QPair<int, int> range = view->rightView->rangeOf(9);
    ASSERT_GE(range.first, 0);
    QTextCursor c(view->rightView->document());
    c.setPosition(range.first + 2);
    const QPoint at = view->rightView->cursorRect(c).center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->rightView->viewport()->mapToGlobal(at),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->rightView->viewport(), &release);
    EXPECT_EQ(currentId(), 9);
    EXPECT_EQ(view->rightView->currentAya(), 9);

    view->priorPageButton->click();
    view->priorPageButton->click();
    EXPECT_EQ(view->page(), 1);
    EXPECT_FALSE(view->priorPageButton->isEnabled());
    ShellRoot::go(2, 4); // the browser moves: the view follows to its page
    EXPECT_EQ(view->page(), 3);

    // Ctrl and the wheel make the text larger, laid out again on the same page.
    const int before = view->rightView->document()->defaultFont().pixelSize();
    QWheelEvent wheel(QPointF(50, 50), view->rightView->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
        QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->rightView->viewport(), &wheel);
    EXPECT_GT(view->rightView->document()->defaultFont().pixelSize(), before);
    EXPECT_EQ(view->page(), 3);

    // Wide enough, two pages: the odd one on the right.
    view->resize(TFrmPage::twoPageWidth + 100, 700);
    EXPECT_TRUE(view->leftView->isVisible());
    EXPECT_EQ(view->page(), 3);
    EXPECT_EQ(view->leftView->page(), 0); // there is no page 4
    view->showPage(2);
    EXPECT_EQ(view->page(), 1);
    EXPECT_EQ(view->leftView->page(), 2);
}

TEST(MushafPageView, BasmalaRulesForSurasOneNineAndAnother)
{
    // 1:1-1:2, 8:75, 9:1-9:2, 10:1 as ids 1..6.
    QuranText q;
    q.sura = { 1, 1, 8, 9, 9, 10 };
    q.aya = { 1, 2, 75, 1, 2, 1 };
    q.text = { QStringLiteral("بسم الله"), QStringLiteral("الحمد لله"), QStringLiteral("إن الله"),
        QStringLiteral("براءة"), QStringLiteral("فسيحوا"), QStringLiteral("الر") };
    q.suraName.resize(115);
    q.suraName[1] = QStringLiteral("الفاتحة");
    q.suraName[8] = QStringLiteral("الأنفال");
    q.suraName[9] = QStringLiteral("التوبة");
    q.suraName[10] = QStringLiteral("يونس");
    MushafPageView view;
    view.resize(500, 400);
    view.showPage(q, 1, 1, 6, { 5 });
    EXPECT_EQ(view.headings(),
        (QStringList { QStringLiteral("سورة الفاتحة"), QStringLiteral("سورة التوبة"),
            QStringLiteral("سورة يونس") }));
    // Sura 1's basmala is its first aya, sura 9 has none: only sura 10 gets one.
    EXPECT_EQ(view.basmalaSuras(), QList<int> { 10 });
    EXPECT_EQ(view.toPlainText().count(MushafPageView::basmala()), 1);
    // The sign keeps to its aya: a no-break space before it (toRawText keeps it as it is).
    const QString raw = view.document()->toRawText();
    EXPECT_TRUE(raw.contains(QStringLiteral("بسم الله\u00A0\u06DD١")));
    EXPECT_TRUE(raw.contains(QStringLiteral("إن الله\u00A0\u06DD٧٥")));
    EXPECT_TRUE(raw.contains(QStringLiteral("فسيحوا ۩\u00A0\u06DD٢")));
    const QPair<int, int> r = view.rangeOf(4);
    EXPECT_EQ(view.ayaAt(r.first + 1), 4);
    EXPECT_EQ(view.ayaAt(view.rangeOf(6).second - 1), 6);
}
