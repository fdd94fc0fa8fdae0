// The reciter menu, the label that shows the choice, the reciters offered per sura and the
// fall back to the default reciter.
#include "audio/BrowserRecitation.h"
#include "audio/RecitationRoot.h"
#include "audio/Reciters.h"

#include "browser/TFrmBrowser.h"
#include "platform/media/MediaPlayer.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

const QString prefix = QStringLiteral("قراءة صوتية :  ");
// Says that the chosen reading is not available and that the recitation switches to Hafs from
// Asim, which is reciter 11 in these tests.
const QString fallback = QStringLiteral("القراءة المختارة غير متوفرة .. سيتم التحول إلى قراءة حفص عن عاصم");

// Gives the object names of the enabled choices in the order of reciterItems(). A choice whose
// action is not found is left out just like a disabled one, so a comparison with allReciterNames()
// also catches a missing action.
QStringList enabledReciters(const RecitationRoot& shell)
{
    QStringList names;
    for (const ReciterItem& item : reciterItems()) {
        QAction* a = shell.action(reciterItemName(item.number).toLatin1().constData());
        if (a && a->isEnabled())
            names << a->objectName();
    }
    return names;
}

QStringList allReciterNames()
{
    QStringList names;
    for (const ReciterItem& item : reciterItems())
        names << reciterItemName(item.number);
    return names;
}

// The top level holds six entries: the submenu of choices, a separator and the four play commands,
// which therefore start at index 2.
TEST(ReciterMenu, NineteenChoicesInTenGroupsThenThePlayCommands)
{
    RecitationRoot shell;
    shell.start();
    auto* menu = FrmBrowser->findChild<QMenu*>("PopupMenu2");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> top = menu->actions();
    ASSERT_EQ(top.size(), 6);
    EXPECT_EQ(top[0]->objectName(), QStringLiteral("N50"));
    EXPECT_EQ(top[0]->text(), QStringLiteral("اختيـــــــــار القــــراءة"));
    EXPECT_TRUE(top[1]->isSeparator());
    const QStringList commands { "MenuItem1", "N26", "MenuItem2", "MenuItem3" };
    const QStringList captions { QStringLiteral("قراءة الآية الحالية فقط        "),
        QStringLiteral("قراءة الآية الحالية فقط مع التكرار      "),
        QStringLiteral("قراءة متتابعـــــــــــــة"), QStringLiteral("توقــــــف                  ") };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(top[2 + i]->objectName(), commands[i]);
        EXPECT_EQ(top[2 + i]->text(), captions[i]);
    }

    QStringList names;
    int separators = 0;
    for (QAction* a : top[0]->menu()->actions()) {
        if (a->isSeparator()) {
            ++separators;
            continue;
        }
        names << a->objectName();
        EXPECT_FALSE(a->isCheckable());
    }
    // Nine separators between the choices make ten groups.
    EXPECT_EQ(separators, 9);
    EXPECT_EQ(names,
        QStringList({ "N5", "N6", "N7", "N8", "N9", "N11", "N12", "N13", "N14", "N15", "N16", "N17", "N18",
            "N19", "N20", "N21", "N22", "N23", "N24" }));
    // Captions keep their trailing blanks; N10 belongs to another menu.
    EXPECT_EQ(shell.action("N6")->text(), QStringLiteral("قالون عن نافع بالقصر والصلة "));
    EXPECT_EQ(shell.action("N21")->text(), QStringLiteral("أبو جعفر "));
    EXPECT_EQ(shell.label()->text(), prefix + QStringLiteral("حفص عن عاصم بقصر المنفصل"));
}

// The number in an action's name is five above the reciter's: N9 is reciter 4 and N23 is reciter
// 18. Reciter 18's label says "with idgham" in sura 2 and "without idgham" in the other suras
// visited, so the label has to be renewed on a move as well as on a choice.
TEST(ReciterMenu, LabelShowsTheChoiceAndReciter18ReadsDifferentlyInSura2)
{
    RecitationRoot shell;
    shell.start();
    shell.action("N9")->trigger();
    EXPECT_EQ(shell.label()->text(), prefix + QStringLiteral("ابن كثير بالقصر والصلة"));
    EXPECT_EQ(shell.recitation()->ReciterCode, QStringLiteral("4"));

    const QString n23 = prefix + QStringLiteral("روح عن يعقوب بقصر المنفصل وعدم الإدغام");
    const QString inSura2 = prefix + QStringLiteral("روح عن يعقوب بقصر المنفصل والإدغام");
    RecitationRoot::go(2, 1);
    shell.action("N23")->trigger();
    EXPECT_EQ(shell.label()->text(), inSura2);
    struct Case {
        int sura, aya;
        QString label;
    };
    // The moves stay in sura 2, leave it, come back and leave again, so both directions of the
    // change are seen.
    for (const Case& c :
        { Case { 2, 2, inSura2 }, Case { 1, 3, n23 }, Case { 2, 1, inSura2 }, Case { 4, 1, n23 } }) {
        RecitationRoot::go(c.sura, c.aya);
        EXPECT_EQ(shell.label()->text(), c.label) << c.sura << ":" << c.aya;
    }
    // Another choice is left alone by the moves.
    shell.action("N8")->trigger();
    RecitationRoot::go(2, 2);
    EXPECT_EQ(shell.label()->text(), prefix + QStringLiteral("ورش عن نافع من طريق الأزرق"));
}

// Three reciters (0, 11 and 16) have a folder with the same segments and the same file name. A
// test tells who is reading by the folder in the path, and which aya by the start position: 5:2
// starts at 100, while 4:1 and 5:1 start at 0.
class ReciterAvailability : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tables and audio have to be in place before start() creates the windows. The 300 ms of
        // "mono.mp3" cover the last segment, which ends at 200.
        for (int reciter : { 0, 11, 16 }) {
            shell.addSegments(reciter,
                { { 4, 1, 0, 100, "x.mp3" }, { 5, 1, 0, 100, "x.mp3" }, { 5, 2, 100, 200, "x.mp3" } });
            shell.addAudio(QStringLiteral("sound/%1").arg(reciter), "mono.mp3", "x.mp3");
        }
        shell.start();
        r = shell.recitation();
    }

    // Plays the current aya to its end. Playing is what opens the chosen reciter's folder; the
    // choice alone leaves SoundFolder as it was, and the fall back depends on that folder.
    void playHere()
    {
        shell.button("btn4")->click();
        shell.playToEnd();
    }

    RecitationRoot shell;
    BrowserRecitation* r = nullptr;
};

// Up to sura 4 the menu does not look at which folders exist. From sura 5 only reciters 11 (N16)
// and 16 (N21) stay enabled, and going back to sura 2 enables the rest again. The default reciter
// is among the two, so none of these moves brings up a message.
TEST_F(ReciterAvailability, EveryChoiceUpToSura4OnlyTwoFromSura5)
{
    // Also the reciters without a folder here.
    RecitationRoot::go(4, 1);
    EXPECT_EQ(enabledReciters(shell), allReciterNames());
    RecitationRoot::go(5, 1);
    EXPECT_EQ(enabledReciters(shell), QStringList({ "N16", "N21" }));
    RecitationRoot::go(2, 1);
    EXPECT_EQ(enabledReciters(shell), allReciterNames());
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
}

TEST_F(ReciterAvailability, ReciterPlayedInSura4FallsBackOnceInSura5)
{
    RecitationRoot::go(4, 1);
    shell.action("N5")->trigger(); // reciter 0
    playHere();
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\0"));

    RecitationRoot::go(5, 1);
    EXPECT_EQ(shell.dialogs().texts(), QStringList { fallback });
    EXPECT_EQ(r->ReciterCode, QStringLiteral("11"));
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\11"));
    EXPECT_EQ(shell.label()->text(), prefix + QStringLiteral("حفص عن عاصم بقصر المنفصل"));
    EXPECT_TRUE(r->SoundTb->isOpen());
    EXPECT_TRUE(r->SoundTb->filePath().contains(QStringLiteral("/sound/11/")));
    // Reciter 11's folder is open by now, so a further move in sura 5 has nothing to switch and
    // the count stays at one.
    RecitationRoot::go(5, 2);
    EXPECT_EQ(shell.dialogs().texts().size(), 1);

    // The switched table follows the aya cursor.
    shell.button("btn4")->click();
    // 100 is where 5:2 starts in the segment table; a cursor left on 5:1 would give 0.
    EXPECT_EQ(r->MediaPlayer1->position(), 100);
}

TEST_F(ReciterAvailability, TheFallbackIsToldOnceEveryWindowShowsTheNewAya)
{
    // The box waits for the reader; behind it the windows already show the aya moved to.
    struct Witness : ScriptedDialogs {
        QStringList seen;
        void information(const QString& text, QWidget* parent) override
        {
            seen << FormTfsseer->Label48->text();
            ScriptedDialogs::information(text, parent);
        }
    };
    RecitationRoot::go(4, 1);
    shell.action("N5")->trigger(); // reciter 0
    playHere();
    // Created only after the play, so that it takes the messages of the move under test in place
    // of the shell's own dialogs.
    Witness witness;
    RecitationRoot::go(5, 2);
    EXPECT_EQ(witness.texts(), QStringList { fallback });
    // The word for sura stands twice because start() also gives it to each sura as its name.
    EXPECT_EQ(witness.seen, QStringList { QStringLiteral("سورة سورة ... الآية 2") });
}

TEST_F(ReciterAvailability, ContinuousRecitationIntoSura5FallsBackAndGoesOnWithReciter11)
{
    // The switch happens inside the move that the end of 4:1 makes; the recitation waits for
    // the message, then 5:1 and 5:2 come from reciter 11's folder.
    RecitationRoot::go(4, 1);
    shell.action("N5")->trigger();
    shell.action("MenuItem2")->trigger();
    EXPECT_TRUE(r->MediaPlayer1->fileName().contains(QStringLiteral("/sound/0/")));
    shell.playToEnd();
    EXPECT_EQ(RecitationRoot::sura(), 5);
    EXPECT_EQ(shell.dialogs().texts(), QStringList { fallback });
    EXPECT_TRUE(r->MediaPlayer1->isPlaying());
    EXPECT_TRUE(r->MediaPlayer1->fileName().contains(QStringLiteral("/sound/11/")));
    // The clock had stopped before this play began, so it stands at the start of 5:1.
    EXPECT_EQ(r->MediaPlayer1->position(), 0);

    shell.playToEnd();
    EXPECT_EQ(RecitationRoot::aya(), 2);
    EXPECT_TRUE(r->MediaPlayer1->isPlaying());
    EXPECT_TRUE(r->MediaPlayer1->fileName().contains(QStringLiteral("/sound/11/")));
    EXPECT_EQ(r->MediaPlayer1->position(), 100);
    // The second move, from 5:1 to 5:2, adds no message.
    EXPECT_EQ(shell.dialogs().texts().size(), 1);
}

// The counterpart of the fall back: the steps are the same, but reciter 16 is one of the two
// offered from sura 5, so choice and folder both stay.
TEST_F(ReciterAvailability, Reciter16IsKeptInSura5)
{
    RecitationRoot::go(4, 1);
    shell.action("N21")->trigger();
    playHere();
    RecitationRoot::go(5, 1);
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_EQ(r->ReciterCode, QStringLiteral("16"));
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\16"));
}

// The fall back goes by the folder that is open, not by the choice. With N5 chosen but not played,
// ReciterCode is 0 while SoundFolder is still reciter 11's, so the move into sura 5 changes
// nothing.
TEST_F(ReciterAvailability, ReciterChosenButNotPlayedIsNotSwitchedAndPlaysItsOwnFolder)
{
    RecitationRoot::go(4, 1);
    shell.action("N5")->trigger();
    RecitationRoot::go(5, 1);
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_EQ(r->ReciterCode, QStringLiteral("0"));
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\11"));

    // Playing follows ReciterCode and opens folder 0, although the menu no longer offers that
    // reciter in sura 5.
    shell.button("btn4")->click();
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_TRUE(r->MediaPlayer1->isPlaying());
    EXPECT_TRUE(r->MediaPlayer1->fileName().contains(QStringLiteral("/sound/0/")));
    // The next move within sura 5 now finds reciter 0's folder open and falls back.
    shell.playToEnd();
    RecitationRoot::go(5, 2);
    EXPECT_EQ(shell.dialogs().texts(), QStringList { fallback });
}

TEST_F(ReciterAvailability, ChoiceWithoutFolderReportsNoSegmentUntilAnotherIsChosen)
{
    RecitationRoot::go(4, 1);
    shell.action("N7")->trigger(); // reciter 2: no folder here
    shell.button("btn4")->click();
    const QString noSegment = QStringLiteral("القراءة المطلوبة غير متوفرة");
    EXPECT_EQ(shell.dialogs().texts(), QStringList { noSegment });
    // SoundFolder takes the new path even though there is no table to open, so it alone does not
    // show that a reciter can be played.
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\2"));
    EXPECT_FALSE(r->SoundTb->isOpen());
    EXPECT_FALSE(r->MediaPlayer1->isPlaying());

    // N16 is reciter 11, whose table holds 4:1. The message count stays at one because this play
    // succeeds.
    shell.action("N16")->trigger();
    shell.button("btn4")->click();
    EXPECT_EQ(shell.dialogs().texts().size(), 1);
    EXPECT_TRUE(r->MediaPlayer1->isPlaying());
}

// Only reciter 16 has a table here, while the choice is still the default, reciter 11. Playing 1:1
// reports the missing segment instead of turning to reciter 16, who does have that aya.
TEST(ReciterStart, DefaultFolderWithoutTableDisablesItsChoiceAndReportsNoSegment)
{
    RecitationRoot shell;
    shell.addSegments(16, { { 1, 1, 0, 100, "x.mp3" } });
    shell.addAudio("sound/16", "mono.mp3", "x.mp3");
    shell.start();
    BrowserRecitation* r = shell.recitation();
    // Before any move the menu offers the folders that hold a table.
    r->InitReciters();
    EXPECT_EQ(enabledReciters(shell), QStringList { "N21" });
    EXPECT_FALSE(r->SoundTb->isOpen());

    RecitationRoot::go(1, 1);
    shell.button("btn4")->click();
    EXPECT_EQ(shell.dialogs().texts(), QStringList { QStringLiteral("القراءة المطلوبة غير متوفرة") });
}

} // namespace
