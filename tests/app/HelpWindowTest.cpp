// The help window opened from the main window's small menu: the three pages and their titles,
// the help page loaded once and reloaded after another page, the hidden caret, and pictures
// that cannot be selected.
#include "app/Forms.h"
#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "app/Version.h"
#include "platform/richtext/RichView.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An RTF text with one small PNG picture at `position` (after a word and a blank), a few words
// after it.
QString textWithPicture(int position)
{
    // The blank after \ansi only ends the control word and is not text. For position 4 the text is
    // therefore three letters and a blank at 0 to 3, and the picture at 4. The PNG bytes go in as
    // hex digits, as RTF expects.
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("{\\rtf1\\ansi %1 {\\pict\\pngblip\\picw12\\pich12 %2} after}")
        .arg(QString(position - 1, u'a'), QString::fromLatin1(png.toHex()));
}

// Builds the forms on a root whose help text each test chooses. start() writes the tables, enters
// the root and only then creates the forms, and must come before FrmMain or FrmHelp is used.
// TearDown() goes the other way: the forms are destroyed before the current directory is given
// back.
class HelpWindowTest : public ::testing::Test {
protected:
    void start(const QString& help)
    {
        root.table(QStringLiteral("AlAyat.DAT"))
            .rows(QList<QVariantList> { { 1, 1, 1, QStringLiteral("الفاتحة"), QStringLiteral("آية") } });
        root.table(QStringLiteral("Tovanel.DAT"))
            .rows(QList<QVariantMap> { { { "Shear", "أبيات في أول كل صفحة" }, { "Help", help },
                { "About", "عن البرنامج" }, { "About2", "المشاركون" } } });
        cwd = std::make_unique<ScopedCurrentDir>(root.path());
        createForms();
    }
    void TearDown() override
    {
        destroyForms();
        cwd.reset();
    }
    // Triggers the menu's action by its object name, such as N1, without popping up the menu.
    static void open(const char* item)
    {
        FrmMain->pm1->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    static QString longHelp()
    {
        QStringList lines;
        // 300 lines of more than 30 characters each give over 9,000, enough for the window to
        // scroll and for a caret at 4000.
        for (int i = 1; i <= 300; ++i)
            lines << QStringLiteral("السطر %1 من دليل النوافذ والوظائف").arg(i);
        return lines.join(u'\n');
    }

    ScriptedDialogs dialogs;
    DataRoot root;
    std::unique_ptr<ScopedCurrentDir> cwd;
};

TEST_F(HelpWindowTest, ThreePagesWithTheirTitlesAndTheVerseAtTheTop)
{
    start(QStringLiteral("دليل"));
    const struct {
        const char* item;
        const char* title;
        const char* text;
    } pages[] = {
        { "N1", "النوافذ والوظائف", "دليل" },
        { "N2", "حول هذا البرنامج", "عن البرنامج" },
        { "N3", "مشــــــــــاركات", "المشاركون" },
    };
    FrmMain->show();
    // Gives the main window a known top, which the help window's y() is compared with below.
    FrmMain->move(FrmMain->x(), 40);
    for (const auto& page : pages) {
        open(page.item);
        EXPECT_TRUE(FrmHelp->isVisible());
        // The page comes up in front, level with the main window's top.
        EXPECT_TRUE(FrmHelp->isActiveWindow()) << page.item;
        EXPECT_EQ(FrmHelp->y(), 40) << page.item;
        EXPECT_EQ(FrmHelp->RxLabel1->text(), QString::fromUtf8(page.title));
        EXPECT_EQ(FrmHelp->edt1->plainText(), QStringLiteral("أبيات في أول كل صفحة"));
        EXPECT_EQ(FrmHelp->edt2->plainText(), QString::fromUtf8(page.text)) << page.item;
        EXPECT_EQ(FrmHelp->edt2->selStart(), 0);
        // The std::string makes this compare the letters; two char pointers would be compared by
        // address. Going from N1 to N2 also shows that helpLoaded() is taken back.
        EXPECT_EQ(FrmHelp->helpLoaded(), page.item == std::string("N1"));
        // The about page alone tells the program's version.
        EXPECT_EQ(FrmHelp->versionLabel->isVisible(), page.item == std::string("N2")) << page.item;
        EXPECT_TRUE(FrmHelp->versionLabel->text().contains(Version::number()));
    }
    EXPECT_EQ(FrmHelp->size(), QSize(800, 600));
    FrmHelp->closeButton()->click();
    EXPECT_FALSE(FrmHelp->isVisible());
}

TEST_F(HelpWindowTest, HelpReopenedKeepsItsPlaceAndAfterAboutStartsAtTheTop)
{
    start(longHelp());
    open("N1");
    ASSERT_TRUE(FrmHelp->helpLoaded());
    RichView* view = FrmHelp->edt2;
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The caret is set before the scroll bar, since moving a caret can scroll the view. The place
    // is then read back from the bar as it really stands.
    view->setSelStart(4000);
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    QTextDocument* document = view->document();
    // A document's revision grows with each change to it, so an equal number later means that the
    // text was not set again, even to the same words.
    const int revision = document->revision();

    FrmHelp->hide();
    open("N1");
    EXPECT_EQ(document->revision(), revision) << "the help text was not loaded again";
    EXPECT_EQ(view->selStart(), 4000);
    EXPECT_EQ(bar->value(), place);

    // The pages share edt2, so the about text replaces the help. The next N1 must load it again,
    // and then starts at the top.
    open("N2");
    EXPECT_FALSE(FrmHelp->helpLoaded());
    open("N1");
    EXPECT_TRUE(FrmHelp->helpLoaded());
    EXPECT_EQ(view->plainText(), longHelp());
    EXPECT_EQ(view->selStart(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(HelpWindowTest, APictureCannotBeSelectedAndNoCaretShows)
{
    // 9601 and 9602 stand on either side of a limit. Up to it the caret lands one place before the
    // picture, 4 giving 3 and 9601 giving 9600; past it the caret goes to position 1.
    const struct {
        int picture;
        int caret; // where the selection of the picture leaves the caret
    } cases[] = { { 4, 3 }, { 9601, 9600 }, { 9602, 1 } };
    start(QString());
    RichView* view = FrmHelp->edt2;
    for (const auto& c : cases) {
        view->setText(textWithPicture(c.picture));
        // Qt keeps an inline picture as this one character, so the check proves that the picture
        // is where the selection will be made.
        ASSERT_EQ(view->plainText().at(c.picture), QChar::ObjectReplacementCharacter);
        view->setSelection(c.picture, 1);
        EXPECT_EQ(view->selLength(), 0) << c.picture;
        EXPECT_EQ(view->selStart(), c.caret) << c.picture;
        EXPECT_EQ(view->cursorWidth(), 0);
    }

    // The reader's own press and double click on the picture.
    view->setText(textWithPicture(4));
    FrmHelp->show();
    auto caretAt = [view](int position) {
        QTextCursor cursor(view->document());
        cursor.setPosition(position);
        return view->cursorRect(cursor);
    };
    // Halfway between the carets before and after the picture, whichever the line's direction.
    const QPoint point((caretAt(4).center() + caretAt(5).center()) / 2);
    // The order in which Qt reports a double click: the second press arrives as the double click
    // itself, between two releases.
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
        // On a release the left button is the one that changed, but it is no longer among the
        // buttons held down, hence NoButton.
        QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    EXPECT_EQ(view->selLength(), 0);
    EXPECT_EQ(view->cursorWidth(), 0);
    view->setSelection(0, 2); // an ordinary selection stays
    EXPECT_EQ(view->selLength(), 2);
}

} // namespace
