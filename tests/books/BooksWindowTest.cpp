// The books window on a small shelf of four books: the outline and its book list, stepping
// and searching the outline, the chapter text, the search in all books with its result list,
// the find in the shown text and the copy menu. Driven through the named controls.
#include "books/TBooksForm.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/Outline.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/FindInRichText.h"
#include "search/TextRoutines.h"
#include "support/DataRoot.h"
#include "support/ReaderInput.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using ReaderInput::pressEnter;
using ReaderInput::typeInto;

namespace {

// The word that twelve of the thirteen chapters hold; chapter 1 holds it with its marks too.
const QString word = QStringLiteral("القراءات");
const QString markedWord = QStringLiteral("القِرَاءَاتِ");

// Book 1: a first line one tab in, a leaf two closed branches down (item 4), a leaf under a
// closed branch (item 6); its item 4 reads "في" only once the colon is cleaned away.
const QString tree1 = QStringLiteral("\tمقدمة الكتاب\nباب الهمز\n\tفصل الهمزتين\n\t\tمسألة: في التسهيل\n"
                                     "باب الإمالة\n\tفصل في الإمالة الكبرى");
// Book 2: its third line is three levels deeper than the line before.
const QString tree2 = QStringLiteral("باب الوقف\n\tفصل الروم\n\t\t\t\tفرع عميق\nخاتمة");

struct Chapter {
    int code, book;
    const char* kitab;
    QString text;
    int part, page;
};

QList<Chapter> chapters()
{
    const auto with = [](const char* s) {
        return QString::fromUtf8(s) + u' ' + word + QStringLiteral(" والأداء");
    };
    return {
        { 1, 1, "مقدمة الكتاب", QStringLiteral("ذكر ") + markedWord + QStringLiteral(" العَشْرِ ثم ") + word, 1,
            3 },
        { 2, 1, "باب الهمز", with("باب الهمز في"), 1, 9 },
        { 3, 1, "باب الهمز", with("فصل الهمزتين في"), 1, 12 },
        { 4, 1, "باب الهمز", QStringLiteral("مسألة في التسهيل بعد الهمز عند ") + word, 2, 15 },
        { 5, 1, "باب الإمالة", with("باب الإمالة في"), 2, 20 },
        { 6, 1, "باب الإمالة", with("فصل الإمالة الكبرى في"), 2, 24 },
        { 7, 2, "باب الوقف", with("باب الوقف في"), 1, 5 },
        { 8, 2, "باب الوقف", with("فصل الروم في"), 1, 7 },
        { 9, 2, "خاتمة", QStringLiteral("خاتمة بلا الكلمة المطلوبة"), 1, 9 },
        { 10, 3, "مقدمة", with("مقدمة الشرح في"), 1, 1 },
        { 11, 3, "خاتمة", with("خاتمة الشرح في"), 3, 40 },
        { 12, 4, "أول", with("أول المتن في"), 1, 1 },
        { 13, 4, "ثاني", with("ثاني المتن في"), 1, 2 },
    };
}

void click(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class Books : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    DataRoot root;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<TBooksForm> form;

    void SetUp() override
    {
        resetFindPosition();
        root.table(QStringLiteral("QBooks.DAT"))
            .rows(QList<QVariantList> {
                { 1, 1, QStringLiteral("الكتاب الأول"), tree1, QStringLiteral("1\n2\n3\n4\n5\n6"), {} },
                { 2, 2, QStringLiteral("الكتاب الثاني"), tree2, QStringLiteral("7\n8\n9"), {} },
                { 3, 3, QStringLiteral("الكتاب الثالث"), QStringLiteral("مقدمة\nخاتمة"),
                    QStringLiteral("10\r\n11"), {} },
                { 4, 4, QStringLiteral("متن الطيبة"), QStringLiteral("أول\nثاني"), QStringLiteral("12\n13"),
                    {} },
            });
        QList<QVariantList> rows;
        for (const Chapter& c : chapters())
            rows.append({ c.code, c.book, QString::fromUtf8(c.kitab), QString(), QString(), c.text,
                TextRoutines::bookSearchTextOf(c.text), c.part, c.page });
        root.table(QStringLiteral("NewBooks.DAT")).rows(rows);
        cwd = std::make_unique<ScopedCurrentDir>(root.path());
        form = std::make_unique<TBooksForm>();
        form->show();
    }

    void TearDown() override
    {
        form.reset();
        cwd.reset();
    }

    int item() const { return form->olnAboab->selectedItem(); }
    QString chapterText() const { return form->RxRichEdit1->plainText(); }
    QString resultText() const { return form->RxRichEdit3->plainText(); }
    static QString textOfChapter(int code) { return chapters().at(code - 1).text; }

    void chooseBookAt(int row)
    {
        form->AdvGlassButton7->click();
        ASSERT_FALSE(form->JvgListBox1->isHidden());
        GradientListBox* list = form->JvgListBox1;
        click(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    void searchAll(const QString& text)
    {
        if (form->DBGrid1->isHidden())
            form->AdvGlassButton2->click();
        typeInto(form->Edit3, text);
        form->AdvGlowButton2->click();
    }

    void searchOutline(const QString& text)
    {
        if (form->edtTreeSearch->text() != text)
            typeInto(form->edtTreeSearch, text);
        form->AdvGlowButton1->click();
    }

    // The character format of the shown character at a position of a view.
    static QTextCharFormat formatAt(RichView* view, int position)
    {
        QTextCursor c(view->document());
        c.setPosition(position + 1);
        return c.charFormat();
    }
};

TEST_F(Books, TheFirstBookIsLoadedClosedWithItsFirstChapterShown)
{
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("الكتاب الأول"));
    Outline* o = form->olnAboab;
    // The first line's tab does not make it a child.
    ASSERT_EQ(o->itemCount(), 6);
    EXPECT_EQ(o->itemText(1), QStringLiteral("مقدمة الكتاب"));
    EXPECT_EQ(o->parentItem(1), 0);
    EXPECT_EQ(o->parentItem(2), 0);
    EXPECT_EQ(o->parentItem(4), 3);
    EXPECT_FALSE(o->isOpen(2));
    EXPECT_EQ(item(), 0);
    EXPECT_EQ(form->TreeCodeList, QStringList({ "1", "2", "3", "4", "5", "6" }));
    EXPECT_EQ(chapterText(), textOfChapter(1));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("1 / 3"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("مصنفات توفانيل علوم القرآن العظيم"));
    EXPECT_EQ(form->size(), QSize(800, 600));
}

TEST_F(Books, ChoosingAnItemShowsItsChapterAndStepsFollowTheOutline)
{
    form->olnAboab->setSelectedItem(5);
    EXPECT_EQ(chapterText(), textOfChapter(5));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("2 / 20"));

    // From item 1, Next opens each branch it stands on and goes to its first child; on the
    // last item it changes nothing; Prior on the first changes nothing.
    form->olnAboab->setSelectedItem(1);
    const int nextItems[] = { 2, 3, 4, 5, 6, 6 };
    for (int expected : nextItems) {
        form->NxtBtn->click();
        EXPECT_EQ(item(), expected);
        EXPECT_EQ(chapterText(), textOfChapter(expected));
    }
    form->olnAboab->setSelectedItem(1);
    form->PriorBtn->click();
    EXPECT_EQ(item(), 1);
    EXPECT_EQ(chapterText(), textOfChapter(1));

    // Prior into a closed branch lands on the branch.
    form->olnAboab->closeBranch(3);
    form->olnAboab->setSelectedItem(5);
    form->PriorBtn->click();
    EXPECT_EQ(item(), 3);
    EXPECT_EQ(chapterText(), textOfChapter(3));
}

TEST_F(Books, TheBookAtListPositionThreeIsBookFour)
{
    form->AdvGlassButton7->click();
    EXPECT_EQ(form->JvgListBox1->currentRow(), 0);
    EXPECT_EQ(form->JvgListBox1->count(), 7);
    EXPECT_EQ(form->JvgListBox1->item(3)->text(), QStringLiteral("متن الطيبة"));
    form->AdvGlassButton7->click();
    EXPECT_TRUE(form->JvgListBox1->isHidden());

    chooseBookAt(3);
    EXPECT_TRUE(form->JvgListBox1->isHidden());
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("متن الطيبة"));
    EXPECT_EQ(form->olnAboab->itemText(1), QStringLiteral("أول"));
    EXPECT_EQ(form->TreeCodeList, QStringList({ "12", "13" }));
    EXPECT_EQ(chapterText(), textOfChapter(12));
    form->olnAboab->setSelectedItem(2);
    EXPECT_EQ(chapterText(), textOfChapter(13));

    // Line breaks of either kind separate the codes.
    chooseBookAt(2);
    EXPECT_EQ(form->TreeCodeList, QStringList({ "10", "11" }));
}

TEST_F(Books, ATreeTooDeepKeepsTheItemsReadAndTheOldCodes)
{
    chooseBookAt(1);
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("الكتاب الثاني"));
    ASSERT_EQ(form->olnAboab->itemCount(), 2);
    EXPECT_EQ(form->olnAboab->itemText(2), QStringLiteral("فصل الروم"));
    EXPECT_TRUE(dialogs.entries().isEmpty());
    // The codes are still those of the first book, none of which is a chapter of this one.
    EXPECT_EQ(form->TreeCodeList.size(), 6);
    EXPECT_EQ(chapterText(), textOfChapter(7));
    form->olnAboab->setSelectedItem(2);
    EXPECT_EQ(chapterText(), textOfChapter(7));
}

TEST_F(Books, TheOutlineSearchResumesOpensTheWayAndRestarts)
{
    // Item 4 lies under two closed branches: every one of them is opened to reach it.
    searchOutline(QStringLiteral("في"));
    EXPECT_EQ(item(), 4);
    EXPECT_TRUE(form->olnAboab->isOpen(2));
    EXPECT_TRUE(form->olnAboab->isOpen(3));
    EXPECT_EQ(chapterText(), textOfChapter(4));
    EXPECT_EQ(form->TreeSearchPos, 5);

    form->AdvGlowButton1->click();
    EXPECT_EQ(item(), 6);

    // After the last match the question; Yes starts again at item 1.
    dialogs.queueAnswer(true);
    form->AdvGlowButton1->click();
    EXPECT_EQ(dialogs.texts(), QStringList { TBooksForm::treeSearchQuestion() });
    EXPECT_EQ(item(), 4);

    // Typing restarts the search; Enter runs it.
    typeInto(form->edtTreeSearch, QStringLiteral("فصل"));
    EXPECT_EQ(form->TreeSearchPos, 1);
    pressEnter(form->edtTreeSearch);
    EXPECT_EQ(item(), 3);

    // The item texts are cleaned, the typed text is not: marks find nothing, No ends it.
    dialogs.clear();
    searchOutline(QStringLiteral("مسألة في"));
    EXPECT_EQ(item(), 4);
    searchOutline(QStringLiteral("فِي"));
    EXPECT_EQ(dialogs.texts(), QStringList { TBooksForm::treeSearchQuestion() });
    EXPECT_EQ(item(), 4);
}

TEST_F(Books, TheOutlineSearchFoldsTheLetterFormsOnlyWhenChosen)
{
    // The items of book 1 each search finds, press after press, before the question.
    const struct {
        const char* what;
        QString typed;
        QList<int> off, on;
    } cases[] = {
        { "a bare alef for the hamza below", QStringLiteral("الامالة"), {}, { 5, 6 } },
        { "heh for teh marbuta, bare alef for the hamza above", QStringLiteral("مساله"), {}, { 4 } },
        { "heh for teh marbuta", QStringLiteral("مقدمه"), {}, { 1 } },
        { "the tatweel passed over", QStringLiteral("بـاب"), {}, { 2, 5 } },
        { "the same form either way", QStringLiteral("الإمالة"), { 5, 6 }, { 5, 6 } },
        { "a tatweel alone finds nothing", QStringLiteral("ـ"), {}, {} },
        { "the hamza alone stays", QStringLiteral("الهمءتين"), {}, {} },
    };
    for (const bool fold : { false, true }) {
        QSettings().setValue(QStringLiteral("search/fold"), fold);
        for (const auto& c : cases) {
            dialogs.clear();
            typeInto(form->edtTreeSearch, c.typed);
            QList<int> found;
            for (int press = 0; press < 8 && dialogs.texts().isEmpty(); ++press) {
                form->AdvGlowButton1->click();
                if (dialogs.texts().isEmpty())
                    found << item();
            }
            EXPECT_EQ(found, fold ? c.on : c.off) << c.what << (fold ? ", folded" : "");
            EXPECT_EQ(dialogs.texts(), QStringList { TBooksForm::treeSearchQuestion() }) << c.what;
        }
    }
    QSettings().remove(QStringLiteral("search/fold"));
}

TEST_F(Books, TheSearchInAllBooksMatchesTheStoredTextAsALikePattern)
{
    const struct {
        const char* what;
        QString typed;
        QList<int> codes;
    } cases[] = {
        { "a word found without its marks too", word, { 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13 } },
        { "a word shown only with its marks", QStringLiteral("العشر"), { 1 } },
        { "a percent sign is a wildcard", QStringLiteral("التسهيل%الهمز"), { 4 } },
        { "an underscore is one character", QStringLiteral("ال_مز"), { 2, 3, 4 } },
        { "typed marks find nothing", markedWord, {} },
        { "a quote is only a character", QStringLiteral("' OR 1=1 --"), {} },
        { "nothing typed lists every chapter", QString(), { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 } },
    };
    for (const auto& c : cases) {
        searchAll(c.typed);
        QList<int> codes;
        for (int row = 0; row < form->QryBooks->recordCount(); ++row)
            codes << form->QryBooks->valueAt(row, u"Code").toInt();
        EXPECT_EQ(codes, c.codes) << c.what;
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), c.codes.size()) << c.what;
    }
    // An empty result after a full one: a zero counter, no title, no text left over, no
    // message.
    searchAll(word);
    searchAll(markedWord);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("0 / 0"));
    EXPECT_TRUE(form->RxLabel1->text().isEmpty());
    EXPECT_TRUE(resultText().isEmpty());
    EXPECT_TRUE(dialogs.entries().isEmpty());
}

TEST_F(Books, TheCounterFollowsNextAndPriorAndEveryOccurrenceIsMarked)
{
    searchAll(word);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("1 / 12"));
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("مقدمة الكتاب"));
    EXPECT_EQ(resultText(), textOfChapter(1));

    // Both occurrences are red and underlined alone, the marked one over its marks.
    const QString shown = resultText();
    const int marked = int(shown.indexOf(markedWord));
    const int plain = int(shown.lastIndexOf(word));
    for (int at : { marked, marked + int(markedWord.size()) - 1, plain, plain + int(word.size()) - 1 }) {
        const QTextCharFormat f = formatAt(form->RxRichEdit3, at);
        EXPECT_EQ(f.foreground().color(), QColor(Qt::red)) << at;
        EXPECT_TRUE(f.fontUnderline()) << at;
        EXPECT_FALSE(f.fontItalic() || f.fontStrikeOut() || f.fontWeight() > QFont::Normal) << at;
    }
    EXPECT_NE(formatAt(form->RxRichEdit3, 0).foreground().color(), QColor(Qt::red));
    EXPECT_NE(formatAt(form->RxRichEdit3, plain - 2).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(form->RxRichEdit3->selStart(), marked);
    EXPECT_EQ(form->RxRichEdit3->selLength(), 0);

    form->NxtBtn->click();
    EXPECT_EQ(form->Label2->text(), QStringLiteral("2 / 12"));
    EXPECT_EQ(resultText(), textOfChapter(2));
    form->PriorBtn->click();
    form->PriorBtn->click();
    EXPECT_EQ(form->Label2->text(), QStringLiteral("1 / 12"));
    // The outline is not stepped meanwhile.
    EXPECT_EQ(item(), 0);

    // A row chosen in the grid is a move too.
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(11, 0));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("12 / 12"));
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("ثاني"));
    form->NxtBtn->click();
    EXPECT_EQ(form->Label2->text(), QStringLiteral("12 / 12"));
}

TEST_F(Books, LeavingAndReenteringTheResultModeShowsTheOldResults)
{
    form->olnAboab->setSelectedItem(2);
    searchAll(word);
    form->NxtBtn->click();
    form->NxtBtn->click();
    ASSERT_EQ(form->Label2->text(), QStringLiteral("3 / 12"));
    EXPECT_FALSE(form->AdvGlassButton2->isEnabled());
    EXPECT_TRUE(form->Label3->isHidden());

    form->AdvGlowButton3->click();
    EXPECT_TRUE(form->DBGrid1->isHidden());
    EXPECT_TRUE(form->RxRichEdit3->isHidden());
    EXPECT_TRUE(form->Edit3->isHidden());
    EXPECT_FALSE(form->edtTreeSearch->isHidden());
    EXPECT_TRUE(form->AdvGlassButton2->isEnabled());
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("الكتاب الأول"));
    EXPECT_EQ(chapterText(), textOfChapter(2));
    // Next steps the outline again.
    form->NxtBtn->click();
    EXPECT_EQ(item(), 3);

    form->AdvGlassButton2->click();
    EXPECT_EQ(form->Label2->text(), QStringLiteral("3 / 12"));
    EXPECT_EQ(resultText(), textOfChapter(3));
    const int at = int(resultText().indexOf(word));
    EXPECT_EQ(formatAt(form->RxRichEdit3, at).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(form->RxLabel1->text(), QStringLiteral("باب الهمز"));
}

TEST_F(Books, TheFindWorksInTheShownTextResultOrChapter)
{
    // Results: the find goes through the result text; the query is cleaned, then blind to
    // the marks, and selects the marked word up to its last letter.
    const QString markedToLastLetter = markedWord.left(markedWord.size() - 1);
    searchAll(word);
    typeInto(form->Edit2, word + QStringLiteral("،"));
    form->AdvGlowButton4->click();
    EXPECT_EQ(form->RxRichEdit3->selectedText(), markedToLastLetter);
    pressEnter(form->Edit2);
    EXPECT_EQ(form->RxRichEdit3->selectedText(), word);
    EXPECT_EQ(form->RxRichEdit3->selStart(), int(resultText().lastIndexOf(word)));
    dialogs.queueAnswer(true);
    form->AdvGlowButton4->click();
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
    EXPECT_EQ(form->RxRichEdit3->selectedText(), markedToLastLetter);

    // Browsing: the chapter text; an edit of the box begins anew.
    form->AdvGlowButton3->click();
    form->olnAboab->setSelectedItem(4);
    typeInto(form->Edit2, QStringLiteral("الهمز"));
    form->AdvGlowButton4->click();
    EXPECT_EQ(form->RxRichEdit1->selectedText(), QStringLiteral("الهمز"));
    EXPECT_EQ(form->RxRichEdit1->selStart(), int(chapterText().indexOf(QStringLiteral("الهمز"))));
}

TEST_F(Books, LetterFoldingFindsEveryFormInTheSearchItsMarksAndTheFind)
{
    const struct {
        const char* what;
        QString typed;
        QList<int> off, on;
    } cases[] = {
        { "a bare alef for the hamza below", QStringLiteral("الامالة"), {}, { 5, 6 } },
        { "a bare alef for the hamza above", QStringLiteral("مسالة"), {}, { 4 } },
        { "heh for teh marbuta", QStringLiteral("خاتمه"), {}, { 9, 11 } },
        { "a hamza form for the bare alef", QStringLiteral("بأب الوقف"), {}, { 7 } },
        { "the same form either way", QStringLiteral("الإمالة"), { 5, 6 }, { 5, 6 } },
        { "the hamza alone stays", QStringLiteral("القرااات"), {}, {} },
    };
    for (const bool fold : { false, true }) {
        QSettings().setValue(QStringLiteral("search/fold"), fold);
        for (const auto& c : cases) {
            searchAll(c.typed);
            QList<int> codes;
            for (int row = 0; row < form->QryBooks->recordCount(); ++row)
                codes << form->QryBooks->valueAt(row, u"Code").toInt();
            EXPECT_EQ(codes, fold ? c.on : c.off) << c.what << (fold ? ", folded" : "");
        }
    }

    // Folded, the marking covers the stored letters of every form, and the find selects them.
    searchAll(QStringLiteral("الامالة"));
    const QString shown = resultText();
    const int at = int(shown.indexOf(QStringLiteral("الإمالة")));
    ASSERT_GE(at, 0);
    for (int p : { at, at + 6 })
        EXPECT_EQ(formatAt(form->RxRichEdit3, p).foreground().color(), QColor(Qt::red)) << p;
    EXPECT_NE(formatAt(form->RxRichEdit3, at - 2).foreground().color(), QColor(Qt::red));
    typeInto(form->Edit2, QStringLiteral("والاداء"));
    form->AdvGlowButton4->click();
    EXPECT_EQ(form->RxRichEdit3->selectedText(), QStringLiteral("والأداء"));
    EXPECT_TRUE(dialogs.entries().isEmpty());

    // Off again: the find is that of before, and the other form is not found.
    QSettings().remove(QStringLiteral("search/fold"));
    dialogs.queueAnswer(false);
    typeInto(form->Edit2, QStringLiteral("الإماله"));
    form->AdvGlowButton4->click();
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
}

TEST_F(Books, TheCopyMenuOffersTheSelectionOnlyWhenThereIsOne)
{
    RichView* view = form->RxRichEdit1;
    view->setSelStart(0);
    click(view->viewport(), QPoint(20, 10), Qt::RightButton);
    EXPECT_EQ(form->copyView(), view);
    EXPECT_TRUE(form->N1->isEnabled());
    EXPECT_FALSE(form->N2->isEnabled());
    form->PopupMenu1->hide();

    view->setSelection(0, 3);
    click(view->viewport(), QPoint(20, 10), Qt::RightButton);
    EXPECT_TRUE(form->N2->isEnabled());
    form->PopupMenu1->hide();
    form->N2->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), textOfChapter(1).left(3));
    form->N1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), textOfChapter(1));
    EXPECT_EQ(view->selLength(), 0);
    EXPECT_EQ(form->copyMenuPosition(view, QPoint(20, 10)),
        form->geometry().topLeft() + QPoint(25, 10 + view->y()));
}

} // namespace
