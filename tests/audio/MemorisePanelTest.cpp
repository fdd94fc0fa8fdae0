// The memorisation panel of the browser, driven by its named controls on the hand-moved null
// clock: it recites the range it is given, the window follows the aya heard, the counter tells
// where the recitation stands, Pause / Resume / Stop work, bad input is told, and the choices
// are there again in the next session.
#include "recitation/MemorisePanel.h"
#include "audio/BrowserRecitation.h"
#include "audio/RecitationRoot.h"
#include "browser/TFrmBrowser.h"
#include "platform/media/NullAudioOutput.h"
#include "recitation/RecitationPlayer.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Starts a browser whose reciter 11 has five short segments, with no kept panel choices. The tests
// then work the controls by object name and move time by hand through play().
class MemorisePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the window starts, so a choice kept by an earlier run cannot replace the
        // defaults the tests count on.
        QSettings().remove(QStringLiteral("memorise"));
        // The lengths set the timeline of the range test: 1:2 lasts 100 ms, 1:3 200 ms and 2:1 250
        // ms. Nothing follows 2:2, which the test of a range past the reciter's last aya relies
        // on.
        shell.addSegments(11,
            { { 1, 1, 0, 200, "001.mp3" }, { 1, 2, 200, 300, "001.mp3" }, { 1, 3, 300, 500, "001.mp3" },
                { 2, 1, 0, 250, "002.mp3" }, { 2, 2, 250, 500, "002.mp3" } });
        shell.addAudio("sound/11", "tones.mp3", "001.mp3");
        shell.addAudio("sound/11", "tones.mp3", "002.mp3");
        shell.start();
        panel = MemorisePanel::of(FrmBrowser);
        ASSERT_NE(panel, nullptr);
    }

    void TearDown() override { QSettings().remove(QStringLiteral("memorise")); }

    // Gives null when no control of that type has the name. Most callers use the result unchecked,
    // so renaming a control in the panel crashes these tests rather than failing an expectation.
    template <typename T> T* named(const char* name) const
    {
        return FrmBrowser->findChild<T*>(QString::fromLatin1(name));
    }
    // Asked of the player on each call rather than kept; null if the player has no output or one
    // of another kind.
    NullAudioOutput* output() const { return qobject_cast<NullAudioOutput*>(panel->player()->output()); }
    // Plays `ms` more and lets the window catch up.
    void play(qint64 ms)
    {
        // Steps of 10 ms, each followed by a poll and a delivery, let the window follow aya by aya
        // instead of jumping over several at once. A length that is no multiple of 10 is rounded
        // up: 15 plays 20.
        for (qint64 done = 0; done < ms; done += 10) {
            output()->advance(10);
            panel->player()->poll();
            RecitationRoot::deliver();
        }
    }
    QString counter() const { return named<QLabel>("memoriseCounter")->text(); }

    RecitationRoot shell;
    MemorisePanel* panel = nullptr;
};

TEST_F(MemorisePanelTest, RecitesTheRangeWhileTheWindowFollowsTheAyaHeard)
{
    RecitationRoot::go(1, 2);
    named<QAbstractButton>("memoriseButton")->click();
    ASSERT_TRUE(named<QWidget>("memorisePanel")->isVisible());
    // The range offered: the current aya to the end of its sura.
    EXPECT_EQ(named<QLineEdit>("memoriseFrom")->text(), QStringLiteral("١:٢"));
    EXPECT_EQ(named<QLineEdit>("memoriseTo")->text(), QStringLiteral("١:٣"));
    // Typed with Western digits, though the panel fills its fields with Arabic-Indic ones; both
    // forms must be read.
    named<QLineEdit>("memoriseTo")->setText(QStringLiteral("2:1"));
    named<QSpinBox>("memoriseEach")->setValue(2);
    named<QSpinBox>("memoriseRounds")->setValue(2);
    // The window is moved off the range after the range was set, so landing on 1:2 below proves
    // that the play follows the fields and takes the window along.
    RecitationRoot::go(1, 1);
    auto* playButton = named<QAbstractButton>("memorisePlay");
    playButton->click();
    ASSERT_EQ(panel->player()->state(), RecitationPlayer::State::Playing)
        << panel->player()->error().toStdString();
    ASSERT_NE(output(), nullptr) << "the tests need the hand-moved null output";

    // 1:2 twice (100 ms each), 1:3 twice (200 ms), 2:1 twice (250 ms), then round 2.
    struct Moment {
        qint64 atMs;
        int sura, aya;
        const char* counter;
    };
    // With no pauses, round 1 runs 1:2 over 0-100 and 100-200, 1:3 over 200-400 and 400-600, and
    // 2:1 over 600-850 and 850-1100; round 2 starts at 1100. Each moment lies at least 50 ms from
    // a change of segment, so the 10 ms steps cannot blur the result.
    const Moment moments[] = {
        { 50, 1, 2, "الآية ١ من ٣ · المرة ١ من ٢ · الجولة ١ من ٢" },
        { 150, 1, 2, "الآية ١ من ٣ · المرة ٢ من ٢ · الجولة ١ من ٢" },
        { 250, 1, 3, "الآية ٢ من ٣ · المرة ١ من ٢ · الجولة ١ من ٢" },
        { 450, 1, 3, "الآية ٢ من ٣ · المرة ٢ من ٢ · الجولة ١ من ٢" },
        { 650, 2, 1, "الآية ٣ من ٣ · المرة ١ من ٢ · الجولة ١ من ٢" },
        { 1150, 1, 2, "الآية ١ من ٣ · المرة ١ من ٢ · الجولة ٢ من ٢" },
    };
    qint64 at = 0;
    for (const Moment& m : moments) {
        // The moments are absolute but play() takes a duration, so the second pass plays 150 - 50
        // = 100 ms. They must stay in rising order.
        play(m.atMs - at);
        at = m.atMs;
        EXPECT_EQ(RecitationRoot::sura(), m.sura) << m.atMs << " ms";
        EXPECT_EQ(RecitationRoot::aya(), m.aya) << m.atMs << " ms";
        EXPECT_EQ(counter().toStdString(), m.counter) << m.atMs << " ms";
    }

    // Pause holds the frame heard; Resume goes on from it.
    playButton->click();
    EXPECT_EQ(panel->player()->state(), RecitationPlayer::State::Paused);
    EXPECT_EQ(playButton->text(), QStringLiteral("متابعة"));
    // The clock still advances 100 ms during the pause, so an unchanged frame shows that the
    // player is holding, not merely that time stood still.
    const qint64 held = panel->player()->heardFrame();
    play(100);
    EXPECT_EQ(panel->player()->heardFrame(), held);
    playButton->click();
    EXPECT_EQ(panel->player()->state(), RecitationPlayer::State::Playing);
    play(100);
    EXPECT_GT(panel->player()->heardFrame(), held);

    // To the end, then the panel is ready for the next play.
    play(2000);
    // Two rounds last 2200 ms. Pausing at 1150 and playing 100 after the resume leaves 950, so
    // 2000 more surely reaches the end. The window stays on the last aya recited.
    EXPECT_EQ(panel->player()->state(), RecitationPlayer::State::Idle);
    EXPECT_EQ(playButton->text(), QStringLiteral("تشغيل"));
    EXPECT_EQ(RecitationRoot::sura(), 2);
    EXPECT_EQ(RecitationRoot::aya(), 1);
}

TEST_F(MemorisePanelTest, TheWindowsOwnPlayAndTheStopButtonEndIt)
{
    named<QAbstractButton>("memoriseButton")->click();
    named<QAbstractButton>("memorisePlay")->click();
    ASSERT_TRUE(panel->player()->isActive());
    named<QAbstractButton>("memoriseStop")->click();
    EXPECT_FALSE(panel->player()->isActive());

    // Starting again also shows that a stopped player can be reused. This time the window's own
    // aya button ends it, so the two recitations do not sound together.
    named<QAbstractButton>("memorisePlay")->click();
    ASSERT_TRUE(panel->player()->isActive());
    shell.button("btn4")->click();
    EXPECT_FALSE(panel->player()->isActive());
}

TEST_F(MemorisePanelTest, TellsWhatCannotBeRecitedAndClampsCounts)
{
    named<QAbstractButton>("memoriseButton")->click();
    auto* status = named<QLabel>("memoriseStatus");
    struct Case {
        const char* from;
        const char* to;
        const char* says;
    };
    // The cases are a reversed range, an aya that does not exist, an empty field and an aya
    // without a segment. Only a fragment of each message is compared, so the rest of its wording
    // may change.
    const Case cases[] = {
        { "1:3", "1:1", "بداية المقطع بعد نهايته" }, { "1:9", "2:1", "لا توجد" },
        { "", "2:1", "اكتب الآيتين" }, { "114:1", "114:1", "غير متوفرة" }, // the reciter has nothing there
    };
    for (const Case& c : cases) {
        named<QLineEdit>("memoriseFrom")->setText(QString::fromUtf8(c.from));
        named<QLineEdit>("memoriseTo")->setText(QString::fromUtf8(c.to));
        named<QAbstractButton>("memorisePlay")->click();
        // A refused range must leave the player idle; otherwise the next case would start from a
        // running recitation.
        EXPECT_FALSE(panel->player()->isActive()) << c.from;
        EXPECT_TRUE(status->text().contains(QString::fromUtf8(c.says)))
            << c.from << ": " << status->text().toStdString();
    }
    // Past the reciter's last aya: it recites to there and says so.
    named<QLineEdit>("memoriseFrom")->setText(QStringLiteral("٢:٢"));
    named<QLineEdit>("memoriseTo")->setText(QStringLiteral("114:1"));
    named<QAbstractButton>("memorisePlay")->click();
    EXPECT_TRUE(panel->player()->isActive());
    EXPECT_TRUE(status->text().contains(QStringLiteral("٢:٢"))) << status->text().toStdString();
    named<QAbstractButton>("memoriseStop")->click();

    // Both values lie above the limits of their controls, which cut them down instead of refusing
    // them: 50 becomes 20 and 3 becomes 1.5.
    named<QSpinBox>("memoriseEach")->setValue(50);
    named<QDoubleSpinBox>("recitationSpeed")->setValue(3);
    EXPECT_EQ(panel->settings().each, 20);
    EXPECT_EQ(named<QDoubleSpinBox>("recitationSpeed")->value(), 1.5);
}

TEST_F(MemorisePanelTest, ItsChoicesAreThereInTheNextSession)
{
    named<QAbstractButton>("memoriseButton")->click();
    named<QLineEdit>("memoriseFrom")->setText(QStringLiteral("1:2"));
    // QLineEdit does not emit editingFinished on setText, so the signal is raised by hand, as
    // leaving the field would.
    named<QLineEdit>("memoriseFrom")->editingFinished();
    named<QLineEdit>("memoriseTo")->setText(QStringLiteral("2:2"));
    named<QLineEdit>("memoriseTo")->editingFinished();
    named<QSpinBox>("memoriseEach")->setValue(3);
    // Zero must come back as 0 and not be mistaken for a missing value that gets the default.
    named<QSpinBox>("memoriseRounds")->setValue(0);
    auto* pause = named<QComboBox>("memorisePause");
    // findData gives -1 for an unknown key, which would clear the selection; the check of
    // chosen.pause below would then fail.
    pause->setCurrentIndex(pause->findData(QStringLiteral("x1.5")));
    named<QDoubleSpinBox>("memoriseRoundPause")->setValue(2.5);
    named<QCheckBox>("memoriseBasmala")->setChecked(true);
    named<QDoubleSpinBox>("recitationSpeed")->setValue(0.75);
    // Held by value, since the panel it came from is deleted before the comparison.
    const RecitationSettings chosen = panel->settings();

    // A new session builds a new panel from what was kept.
    delete panel;
    // The old panel has to be gone first: named() searches the whole browser window, and with two
    // panels it could find a control of the old one.
    panel = new MemorisePanel(FrmBrowser);
    EXPECT_EQ(panel->settings(), chosen);
    EXPECT_EQ(chosen.pause, RecitationPause::ayaLength(1.5));
    EXPECT_EQ(chosen.rounds, 0);
    EXPECT_EQ(named<QDoubleSpinBox>("recitationSpeed")->value(), 0.75);
    // The restored speed must reach the player as well as the spin box, before anything is played.
    EXPECT_EQ(panel->player()->speed(), 0.75);
}

} // namespace
