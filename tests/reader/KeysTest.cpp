// The browser's keys: each does what its button or menu item does, no key is given twice, and
// every row of the key table is bound to an action of the program.
#include "reader/ReaderRoot.h"

#include "books/TBooksForm.h"
#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/PageControl.h"
#include "reader/BrowserReader.h"
#include "reader/Shortcuts.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// These tests press the program's keys and compare what follows with the matching button, menu
// item or direct move. seen() condenses the state of the shared windows into one string, and
// closeEverything() puts them back to one fixed starting point, so two strings can be compared
// only when that reset came before each action. Other tests check the key table for repeated or
// unbound keys, the key names shown to the reader, and the focus cases in which a key belongs to a
// field or a list.
BrowserReader* reader() { return BrowserReader::instance(); }

// What the reader sees after a command: where the cursor is, which windows, panels and menus
// are open, where the focus is, the page, the bookmark.
QString seen()
{
    TFrmBrowser* b = FrmBrowser;
    QStringList out { ReaderRoot::at() };
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->objectName().isEmpty())
            windows << w->objectName();
    }
    // Qt promises no order for the top-level widgets, so the names are sorted to make equal states
    // give equal strings.
    windows.sort();
    out << windows.join(u',');
    for (QWidget* w : std::initializer_list<QWidget*> { b->Panel1, b->Panel2, b->Panel3, b->Panel4,
             b->JvgListBox1, reader()->notePane, FormSearch->Panel13 }) {
        // isVisible() also needs the parents shown, so a panel inside a hidden window is left out
        // even if it was never hidden itself.
        if (w->isVisible())
            out << w->objectName();
    }
    out << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
    out << QString::number(b->activePageIndex());
    out << (reader()->bookmarks().has(reader()->place()) ? QStringLiteral("bookmarked")
                                                         : QStringLiteral("-"));
    return out.join(u' ');
}

// Brings the program to aya 2:3, page 6, with the focus on AdvGlassButton7. What a command can
// change and seen() reports has to be undone here, or one row's effect leaks into the next.
void closeEverything()
{
    // Closing one popup can leave another active beneath it, so this repeats until none remains.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != FrmBrowser && w->objectName() != QLatin1String("FrmMain"))
            w->hide();
    }
    TFrmBrowser* b = FrmBrowser;
    for (QWidget* w : std::initializer_list<QWidget*> { b->Panel1, b->Panel2, b->Panel3, b->Panel4,
             b->JvgListBox1, reader()->notePane, FormSearch->Panel13 })
        w->hide();
    reader()->noteToggle->setChecked(false);
    // The bookmark row is a toggle: a bookmark left on 2:3 would make the next click or key remove
    // it instead of adding it. The store is changed directly, so the marks are refreshed
    // afterwards.
    reader()->bookmarks().remove({ 2, 3 });
    reader()->refreshMarks();
    // Page 6 lies between the two page rows' targets: with content on 0 and 2 only, the next page
    // wraps round to 0 and the previous one is 2, past 5, 4 and 3.
    b->setActivePageIndex(6);
    ShellRoot::go(2, 3);
    ReaderRoot::showBrowser();
    // The focus is set last because moving or showing the browser may shift it, and seen() reports
    // it.
    b->AdvGlassButton7->setFocus();
}

class Keys : public ::testing::Test {
protected:
    ReaderRoot r;
    void SetUp() override
    {
        // Every tab offered, so that stepping through the pages has somewhere to go.
        for (int id = 1; id <= 9; ++id)
            r.shell.add(QStringLiteral("InfoLink.DAT"),
                { { "id", id }, { "Fawaed_", QStringLiteral("فوائد") },
                    { "Erab_", QStringLiteral("إعراب") } });
        // The texts are stored before the program starts on them.
        r.start();
    }
};

TEST_F(Keys, EachKeyDoesWhatItsButtonOrMenuItemDoes)
{
    TFrmBrowser* b = FrmBrowser;
    const struct {
        const char16_t* id;
        std::function<void()> same; // the button, the menu item, or the move itself
    } rows[] = {
        { u"nextAya", [b] { b->NxtBtn->click(); } },
        { u"previousAya", [b] { b->PriorBtn->click(); } },
        { u"nextSura", [] { ShellRoot::go(3, 1); } }, // no third sura here: stays
        { u"previousSura", [] { ShellRoot::go(1, 1); } },
        { u"firstAyaOfSura", [] { ShellRoot::go(2, 1); } },
        { u"lastAyaOfSura", [] { ShellRoot::go(2, 6); } },
        { u"goTo", [b] { b->MenuItem4->trigger(); } },
        { u"suraList", [b] { b->AdvGlassButton7->click(); } },
        { u"quranSearch", [b] { b->MenuItem5->trigger(); } },
        { u"typedSearch",
            [b] {
                b->MenuItem5->trigger();
                FormSearch->AdvGlassButton1->click();
            } },
        { u"findInWindow", [b] { b->Edit2->setFocus(); } },
        { u"tafseer", [b] { b->AdvGlassButton2->click(); } },
        { u"introductions", [] { FormMoqdemat->show(); } },
        { u"books", [] { BooksForm->show(); } },
        { u"suraInformation", [b] { b->AdvGlassButton4->click(); } },
        // Only the pages of benefits (0) and grammar (2) have content; the others are passed over.
        { u"nextPage", [b] { b->AdvPageControl1->setActivePageIndex(0); } },
        { u"previousPage", [b] { b->AdvPageControl1->setActivePageIndex(2); } },
        { u"note", [] { reader()->noteToggle->click(); } },
        { u"bookmark", [] { reader()->bookmarkToggle->click(); } },
        { u"notesWindow", [] { reader()->notesWindowButton->click(); } },
        { u"bookmarksWindow", [] { reader()->bookmarksWindowButton->click(); } },
        { u"closeWindow", [b] { b->CloseButton->click(); } },
    };
    for (const auto& row : rows) {
        const QString id = QString::fromUtf16(row.id);
        closeEverything();
        const QString before = seen();
        // The button's way runs first and its result becomes the expectation; the key then starts
        // from a fresh reset. For the bookmark, both must end in "bookmarked".
        row.same();
        const QString expected = seen();
        closeEverything();
        const QList<QKeySequence> keys = Shortcuts::keysOf(id);
        // An id without keys ends the whole test here, since first() may not be called on an empty
        // list.
        ASSERT_FALSE(keys.isEmpty()) << id.toStdString();
        ReaderRoot::press(b, keys.first());
        EXPECT_EQ(seen().toStdString(), expected.toStdString()) << id.toStdString();
        if (id != QLatin1String("nextSura")) {
            // Without this check, a button and a key that both do nothing would agree and pass.
            EXPECT_NE(expected.toStdString(), before.toStdString()) << id.toStdString() << " changes nothing";
        }
    }
}

TEST_F(Keys, NoKeyIsGivenTwiceAndEveryRowIsBound)
{
    // One set serves the whole table, so a key repeated within a row fails just as one shared by
    // two rows does.
    QSet<QString> taken;
    for (const Shortcuts::Key& row : Shortcuts::table()) {
        EXPECT_FALSE(row.title.isEmpty()) << row.id.toStdString();
        for (const QKeySequence& key : row.keys) {
            const QString text = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(taken.contains(text))
                << text.toStdString() << " twice, again for " << row.id.toStdString();
            taken << text;
        }
    }
    // Each row's first key belongs to an action of some window of the program.
    QSet<QString> bound;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only actions added to the window itself are gathered, not those held by its child
        // widgets alone.
        for (QAction* a : w->actions()) {
            for (const QKeySequence& key : a->shortcuts())
                bound << key.toString(QKeySequence::PortableText);
        }
    }
    // Every row needs at least one key here, because first() is taken without a check.
    for (const Shortcuts::Key& row : Shortcuts::table())
        EXPECT_TRUE(bound.contains(row.keys.first().toString(QKeySequence::PortableText)))
            << row.id.toStdString() << " is bound to nothing";
}

TEST_F(Keys, ButtonsAndMenuItemsShowTheirKeys)
{
    TFrmBrowser* b = FrmBrowser;
    EXPECT_TRUE(b->NxtBtn->toolTip().contains(QStringLiteral("Left")));
    EXPECT_TRUE(reader()->bookmarkToggle->toolTip().contains(QStringLiteral("Ctrl+D")));
    EXPECT_TRUE(reader()->historyBack->toolTip().contains(QStringLiteral("Alt+Right")));
    EXPECT_EQ(b->MenuItem4->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
}

TEST_F(Keys, ArrowsStayWithTheSuraListAndTheFields)
{
    TFrmBrowser* b = FrmBrowser;
    ShellRoot::go(2, 3);
    b->Edit2->setFocus();
    b->Edit2->setText(QStringLiteral("كلمة"));
    // While the field has the focus, the arrow belongs to its text cursor, so the place must stay
    // 2:3.
    ReaderRoot::press(b, QKeySequence(Qt::Key_Right));
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("2:3"));
    b->AdvGlassButton7->click();
    b->JvgListBox1->setFocus();
    // Home goes to the list, which moves to its row 0; the reader stays at 2:3 because changing
    // the current row alone does not open a sura.
    ReaderRoot::press(b, QKeySequence(Qt::Key_Home));
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("2:3"));
    EXPECT_EQ(b->JvgListBox1->currentRow(), 0);
}

} // namespace
