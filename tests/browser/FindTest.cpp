// The find within a window: the browser's find box over the view it shows, and the one find
// position that every window's find shares.
#include "browser/BrowserDriver.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/DBRichView.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/FindInRichText.h"
#include "store/TAllData.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <gtest/gtest.h>

using namespace BrowserDriver;

namespace {

// The hadith of 1:1 holds a word twice, once with its marks.
const QString hadith = QStringLiteral("قال الرَّحْمنِ الرَّحيم ثم الرحمن");

class Find : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ShellRoot shell;

    void SetUp() override
    {
        resetFindPosition();
        shell.add(QStringLiteral("InfoLink.DAT"),
            { { "id", 1 }, { "Had_", hadith }, { "Erab_", QStringLiteral("إعراب الرحمن") },
                { "Shaz_", QStringLiteral("الرحمن في الشاذة") }, { "Shatbia_", QStringLiteral("بيت") },
                { "Dorra_", QStringLiteral("بيت الرحمن") } });
        // A story on 1:1, so that its button is offered.
        shell.add(QStringLiteral("KasasAyaLink.DAT"),
            { { "KasasId", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 } });
        // Readings on 1:1 and 1:2, so that a move returns to the last chosen page.
        for (int id : { 1, 2 })
            shell.add(QStringLiteral("Quraat.DAT"), { { "Id", id }, { "Quraat", QStringLiteral("قراءة") } });
        shell.start();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
    }

    // Types the query and presses the find button.
    void find(const QString& query)
    {
        if (FrmBrowser->Edit2->text() != query)
            typeInto(FrmBrowser->Edit2, query);
        FrmBrowser->AdvGlowButton4->click();
    }
};

TEST_F(Find, TwoFindsThenTheQuestionAndYesStartsAgain)
{
    TFrmBrowser* b = FrmBrowser;
    DBRichView* view = b->RxDBRichEdit2;
    ASSERT_EQ(b->findView(), view);
    const QString query = QStringLiteral("الرحمن");
    find(query);
    EXPECT_EQ(view->selStart(), 4);
    // Blind to the marks, and stretched over them: up to the last letter of the query.
    EXPECT_EQ(view->selectedText(), QStringLiteral("الرَّحْمن"));
    EXPECT_EQ(findPosition(), 5);
    find(query);
    EXPECT_EQ(view->selStart(), 27);
    EXPECT_EQ(view->selectedText(), query);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    dialogs.queueAnswer(true);
    find(query);
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
    EXPECT_EQ(view->selStart(), 4);
    EXPECT_EQ(findPosition(), 5);

    // No leaves the position where it was.
    find(query);
    dialogs.queueAnswer(false);
    find(query);
    EXPECT_EQ(findPosition(), 28);
    EXPECT_EQ(dialogs.texts().size(), 2);
}

TEST_F(Find, LetterFoldingWhenTheReaderChoseIt)
{
    DBRichView* view = FrmBrowser->RxDBRichEdit2;
    const struct {
        const char* what;
        QString query;
        bool fold;
        int at; // -1: the question
        QString selected;
    } cases[] = {
        { "a wasla, off", QStringLiteral("ٱلرحيم"), false, -1, {} },
        { "a wasla, on: the stored letters and their marks", QStringLiteral("ٱلرحيم"), true, 15,
            QStringLiteral("الرَّحيم") },
        { "a plain phrase, off, as before", QStringLiteral("ثم الرحمن"), false, 24,
            QStringLiteral("ثم الرحمن") },
        { "a tatweel, on", QStringLiteral("ثـم"), true, 24, QStringLiteral("ثم") },
    };
    for (const auto& c : cases) {
        QSettings().setValue(QStringLiteral("search/fold"), c.fold);
        resetFindPosition();
        dialogs.clear();
        if (c.at < 0)
            dialogs.queueAnswer(false);
        find(c.query);
        EXPECT_EQ(dialogs.texts().size(), c.at < 0 ? 1 : 0) << c.what;
        if (c.at >= 0) {
            EXPECT_EQ(view->selStart(), c.at) << c.what;
            EXPECT_EQ(view->selectedText(), c.selected) << c.what;
        }
    }
    QSettings().remove(QStringLiteral("search/fold"));
}

TEST_F(Find, AQueryNowhereAsksAgainAfterEveryYes)
{
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(false);
    find(QStringLiteral("موسى"));
    EXPECT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.unscriptedQuestions(), 0);
}

TEST_F(Find, QueriesWithMarksSpacesAndPhrases)
{
    TFrmBrowser* b = FrmBrowser;
    DBRichView* view = b->RxDBRichEdit2;
    struct Case {
        QString query;
        int start;
        QString selected;
    };
    const Case cases[] = {
        // Marks typed as the text has them: the query's own length.
        { QStringLiteral("الرَّحيم"), 15, QStringLiteral("الرَّحيم") },
        // Two words: from the first letter to the last, the space and marks between included.
        { QStringLiteral("الرحمن الرحيم"), 4, QStringLiteral("الرَّحْمنِ الرَّحيم") },
        // A blank at the end only matches where a blank follows.
        { QStringLiteral("الرحيم "), 15, QStringLiteral("الرَّحيم ") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        find(c.query);
        EXPECT_EQ(view->selStart(), c.start);
        EXPECT_EQ(view->selectedText(), c.selected);
    }
    // "الرحمن " occurs once with a blank after it.
    find(QStringLiteral("الرحمن "));
    EXPECT_EQ(view->selStart(), 4);
    dialogs.queueAnswer(false);
    find(QStringLiteral("الرحمن "));
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(Find, TheViewSearchedIsTheOneShown)
{
    TFrmBrowser* b = FrmBrowser;
    EXPECT_EQ(b->findView(), b->RxDBRichEdit2);
    clickTab(b->AdvPageControl1, b->pageIndexOf(b->AdvTabSheet6));
    EXPECT_EQ(b->findView(), b->RxDBRichEdit5);
    b->AdvGlassButton3->click();
    EXPECT_EQ(b->findView(), b->RxDBRichEdit11);
    b->AdvGlassButton8->click();
    EXPECT_EQ(b->findView(), b->RxDBRichEdit13);
    b->RadioButton3->click();
    EXPECT_EQ(b->findView(), b->RxDBRichEdit14);
    find(QStringLiteral("الرحمن"));
    EXPECT_EQ(b->RxDBRichEdit14->selStart(), 4);
    b->AdvGlassButton4->click();
    EXPECT_EQ(b->findView(), b->RxDBRichEdit10);
    b->RadioButton6->click();
    EXPECT_EQ(b->findView(), b->RxDBRichEdit9);
    b->AdvGlassButton5->click();
    EXPECT_EQ(b->findView(), b->RxDBRichEdit5);

    // A page whose tab is disabled is not searched, and an empty box searches nothing.
    ShellRoot::go(1, 2);
    ASSERT_EQ(b->activePageIndex(), b->pageIndexOf(b->AdvTabSheet6));
    EXPECT_EQ(b->findView(), nullptr);
    find(QStringLiteral("الرحمن"));
    ShellRoot::go(1, 1);
    find(QStringLiteral("   "));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(b->RxDBRichEdit5->selLength(), 0);
}

TEST_F(Find, AFindElsewhereGoesOnFromTheSharedPosition)
{
    TFrmBrowser* b = FrmBrowser;
    find(QStringLiteral("الرحمن"));
    ASSERT_EQ(findPosition(), 5);
    // Another window's view: its first match lies before the browser's, so it is passed over.
    RichView other;
    other.setText(QStringLiteral("الرحمن علم القرآن الرحمن"));
    EXPECT_EQ(FindInRichText(&other, QStringLiteral("الرحمن")), 18);
    EXPECT_EQ(findPosition(), 19);
    // And back in the browser, still without a reset, from there on.
    b->AdvGlowButton4->click();
    EXPECT_EQ(b->RxDBRichEdit2->selStart(), 27);
}

TEST_F(Find, WhatStartsTheFindAfresh)
{
    TFrmBrowser* b = FrmBrowser;
    struct Reset {
        const char* what;
        std::function<void()> act;
        bool resets;
    };
    const Reset resets[] = {
        { "a new query", [b] { typeInto(b->Edit2, QStringLiteral("قال")); }, true },
        { "an enabled page chosen", [b] { clickTab(b->AdvPageControl1, b->pageIndexOf(b->AdvTabSheet6)); },
            true },
        { "sura information", [b] { b->AdvGlassButton4->click(); }, true },
        { "irregular readings", [b] { b->AdvGlassButton3->click(); }, true },
        { "poem texts", [b] { b->AdvGlassButton8->click(); }, true },
        { "stories", [b] { b->AdvGlassButton1->click(); }, true },
        { "collected tafseer", [b] { b->AdvGlassButton2->click(); }, true },
        { "a poem choice", [b] { b->RadioButton3->click(); }, true },
        { "a sura information choice", [b] { b->RadioButton6->click(); }, true },
        { "a move back to the last chosen page",
            [] {
                ShellRoot::go(1, 2);
                ShellRoot::go(1, 1);
            },
            false },
        { "closing a panel", [b] { b->AdvGlassButton6->click(); }, false },
    };
    for (const Reset& r : resets) {
        SCOPED_TRACE(r.what);
        setFindPosition(7);
        r.act();
        EXPECT_EQ(findPosition(), r.resets ? 0 : 7);
    }
}

} // namespace
