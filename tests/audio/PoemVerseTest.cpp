// Reciting one verse of the poem shown in the poem panel: which line, which verse number, the
// verse's segment, and how it shares the player with the aya recitation.
#include "audio/PoemVerse.h"
#include "audio/BrowserRecitation.h"
#include "audio/RecitationRoot.h"

#include "browser/TFrmBrowser.h"
#include "platform/media/MediaPlayer.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using Kind = PoemVerse::Choice::Kind;

TEST(PoemVerseNumber, EachPoemReadsTheNumberBeforeItsMark)
{
    const QString tatweel = QString(QChar(0x0640));
    struct Case {
        const char* code;
        QString line;
        Kind kind;
        int number;
    };
    const Case cases[] = {
        { "100", QStringLiteral(" 12 - وبسمل بين السورتين"), Kind::Number, 12 },
        { "100", QStringLiteral("7-بيت"), Kind::Number, 7 },
        { "100", QStringLiteral("   "), Kind::FirstRecord, 0 },
        { "100", QStringLiteral("باب البسملة"), Kind::Nothing, 0 }, // no mark
        { "100", QStringLiteral("أ - بيت"), Kind::Nothing, 0 }, // not a number
        { "200", QStringLiteral("[12] وبعد"), Kind::Number, 12 },
        { "200", QStringLiteral(" [ 3 ] بيت - فيه شرطة"), Kind::Number, 3 },
        { "200", QStringLiteral(""), Kind::Nothing, 0 },
        { "200", QStringLiteral("12 - بيت"), Kind::Nothing, 0 },
        { "300", QStringLiteral("45") + tatweel + QStringLiteral(" بيت الدرة"), Kind::Number, 45 },
        { "300", QStringLiteral(""), Kind::Nothing, 0 },
        { "300", QStringLiteral("45 - بيت"), Kind::Nothing, 0 },
    };
    for (const Case& c : cases) {
        const PoemVerse::Choice choice = PoemVerse::verseOf(QString::fromLatin1(c.code), c.line);
        EXPECT_EQ(int(choice.kind), int(c.kind)) << c.code << " " << c.line.toStdString();
        EXPECT_EQ(choice.number, c.number) << c.code << " " << c.line.toStdString();
    }
}

class PoemRecitation : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString tatweel = QString(QChar(0x0640));
        // 1:1 opens with a heading line; 1:2 has a Durra text; 1:3 only a Shatibiya text;
        // 2:1 only a Tayyiba text.
        shell.setPoems(1, 1,
            QStringLiteral("باب البسملة\n12 - وبسمل بين السورتين بسنة\n13 - ولا بد منها في ابتدائك سورة"),
            QStringLiteral("[12] وبعد فالإنسان ليس يشرف"));
        shell.setPoems(1, 2, QStringLiteral("14 - بيت"), {},
            QStringLiteral("45") + tatweel + QStringLiteral(" بيت الدرة"));
        shell.setPoems(1, 3, QStringLiteral("99 - بيت لا صوت له"));
        shell.setPoems(2, 1, {}, QStringLiteral("[12] بيت"));
        shell.addVerses("100",
            { { 5, 400, 500, "100.mp3" }, { 12, 0, 100, "100.mp3" }, { 13, 100, 200, "100.mp3" },
                { 14, 200, 300, "100.mp3" }, { 99, 0, 100, "none.mp3" } });
        shell.addAudio("sound/100", "tones.mp3", "100.mp3");
        shell.addVerses("200", { { 12, 50, 150, "200.Wav" } });
        shell.addAudio("sound/200", "mono.mp3", "200.mp3");
        shell.addVerses("300", { { 45, 20, 80, "300.mp3" } });
        shell.addAudio("sound/300", "mono.mp3", "300.mp3");
        shell.addSegments(11, { { 1, 1, 0, 200, "001.mp3" } });
        shell.addAudio("sound/11", "tones.mp3", "001.mp3");
        shell.start();
        r = shell.recitation();
        player = r->MediaPlayer1;
        btn1 = shell.button("btn1");
        btn2 = shell.button("btn2");
        btn3 = shell.button("btn3");
        shell.button("AdvGlassButton8")->click(); // the poem panel
    }

    // The verse being recited, told by where its play started; -1 when nothing plays.
    qint64 verseStart() const { return player->isPlaying() ? player->position() : -1; }
    QString playingFolder() const { return QFileInfo(player->fileName()).dir().dirName(); }

    RecitationRoot shell;
    BrowserRecitation* r = nullptr;
    MediaPlayer* player = nullptr;
    QAbstractButton* btn1 = nullptr;
    QAbstractButton* btn2 = nullptr;
    QAbstractButton* btn3 = nullptr;
};

TEST_F(PoemRecitation, HeadingFirstLineRecitesTheVerseOfTheSecond)
{
    RecitationRoot::go(1, 1);
    ASSERT_TRUE(btn1->isEnabled());
    btn1->click();
    EXPECT_EQ(verseStart(), 0); // verse 12
    EXPECT_EQ(playingFolder(), QStringLiteral("100"));
    EXPECT_EQ(r->PlayKind, 2);
    EXPECT_TRUE(btn2->isEnabled());
    EXPECT_TRUE(r->Mtoontbl->isOpen());

    // Its end disables the stop; nothing else follows.
    shell.playToEnd();
    EXPECT_FALSE(btn2->isEnabled());
    EXPECT_EQ(verseStart(), -1);
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
}

TEST_F(PoemRecitation, SelectionChoosesTheVerseWhereverItLies)
{
    RecitationRoot::go(1, 1);
    auto* view = FrmBrowser->findChild<RichView*>("RxDBRichEdit13");
    const QString text = view->plainText();
    const int at = text.indexOf(QStringLiteral("13 -"));
    ASSERT_GE(at, 0);
    view->setSelection(at, 12);
    btn1->click();
    EXPECT_EQ(verseStart(), 100); // verse 13
}

TEST_F(PoemRecitation, TayyibaNumberBetweenBracketsAndItsWavName)
{
    RecitationRoot::go(1, 1);
    shell.button("RadioButton2")->click();
    ASSERT_EQ(FrmBrowser->PoemCode, QStringLiteral("200"));
    btn1->click();
    EXPECT_EQ(verseStart(), 50); // verse 12, from 200.mp3
    EXPECT_EQ(QFileInfo(player->fileName()).fileName(), QStringLiteral("200.mp3"));
}

TEST_F(PoemRecitation, EmptyTextRecitesTheFirstShatibiyaVerseAndNothingOfTheOthers)
{
    // The Shatibiya is still the poem shown on an aya that has only a Tayyiba text.
    RecitationRoot::go(2, 1);
    ASSERT_TRUE(btn1->isEnabled());
    btn1->click();
    EXPECT_EQ(verseStart(), 400); // the first record
    shell.playToEnd();

    // The Durra chosen on 1:2 stays chosen on 1:3, which has none.
    RecitationRoot::go(1, 2);
    shell.button("RadioButton3")->click();
    ASSERT_EQ(FrmBrowser->PoemCode, QStringLiteral("300"));
    btn1->click();
    EXPECT_EQ(verseStart(), 20);
    shell.playToEnd();
    RecitationRoot::go(1, 3);
    btn1->click();
    EXPECT_EQ(verseStart(), -1);
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_FALSE(btn2->isEnabled());
}

TEST_F(PoemRecitation, MissingVerseFileIsReportedMissingTableIsNot)
{
    RecitationRoot::go(1, 3); // verse 99 names a file that is not there
    btn1->click();
    EXPECT_EQ(shell.dialogs().texts(), QStringList { QStringLiteral("لم يتم العثور على الملف الصوتي") });
    EXPECT_EQ(verseStart(), -1);

    // A poem folder without its table ends the command without a word.
    shell.dialogs().clear();
    QFile::remove(shell.root.path() + QStringLiteral("/sound/100/MRead.DAT"));
    btn1->click();
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_FALSE(r->Mtoontbl->isOpen());
    EXPECT_EQ(verseStart(), -1);
}

TEST_F(PoemRecitation, VerseEndsAnAyaRecitationAndTakesTheOtherStopButton)
{
    RecitationRoot::go(1, 1);
    shell.action("N26")->trigger();
    ASSERT_TRUE(btn3->isEnabled());
    EXPECT_FALSE(btn2->isEnabled());
    btn1->click();
    EXPECT_FALSE(r->RepeatAya);
    EXPECT_FALSE(btn3->isEnabled());
    EXPECT_TRUE(btn2->isEnabled());
    EXPECT_EQ(playingFolder(), QStringLiteral("100"));
    // The cut-off aya play's notice and the verse's own end start nothing more.
    shell.playToEnd();
    EXPECT_EQ(verseStart(), -1);
    EXPECT_FALSE(btn2->isEnabled());
    EXPECT_FALSE(btn3->isEnabled());

    // And an aya play takes the verse's stop away again.
    btn1->click();
    shell.button("btn4")->click();
    EXPECT_FALSE(btn2->isEnabled());
    EXPECT_TRUE(btn3->isEnabled());
    EXPECT_EQ(r->PlayKind, 1);
}

TEST_F(PoemRecitation, StopButtonAndPanelCloseEndTheVerse)
{
    RecitationRoot::go(1, 1);
    btn1->click();
    btn2->click();
    EXPECT_EQ(verseStart(), -1);
    EXPECT_FALSE(btn2->isEnabled());

    btn1->click();
    ASSERT_TRUE(btn2->isEnabled());
    shell.button("AdvGlassButton9")->click();
    EXPECT_EQ(verseStart(), -1);
    EXPECT_FALSE(btn2->isEnabled());
    EXPECT_FALSE(FrmBrowser->findChild<QWidget*>("Panel2")->isVisible());
    shell.playToEnd();
    EXPECT_EQ(verseStart(), -1);
}

} // namespace
