/*
 * Runs the two spoken exercises as a small state machine on m_kind, with at most one
 * RecitationPlayer at a time. Either start method stops what was running, loads the aya counts and
 * segments, checks the plan, silences the other recitations and only then sets m_kind. From there
 * listen and repeat is moved on by the player's stepHeard signal and the hold timer, while recite
 * and check moves on when done() is called and the player reports finished. The text is hidden and
 * revealed only through MemoriseMode, and stop() and fail() bring either exercise back to
 * Kind::None.
 */
#include "memorise/MemoriseRecitation.h"

#include "audio/BrowserRecitation.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "memorise/AnswerCheck.h"
#include "memorise/MemoriseMode.h"
#include "platform/media/AudioOutput.h"
#include "platform/widgets/GlassButton.h"
#include "recitation/MemorisePanel.h"
#include "recitation/RecitationPlayer.h"
#include "store/ContentRoot.h"

#include <QAbstractButton>
#include <algorithm>

using namespace BrowserLook;

MemoriseRecitation::MemoriseRecitation(MemoriseMode* mode, TFrmBrowser* browser, QWidget* panel)
    : QObject(mode)
    , m_mode(mode)
    , m_browser(browser)
{
    setObjectName(QStringLiteral("memoriseRecitation"));
    auto button = [&](const char* name, const QString& text, const QRect& g,
                      void (MemoriseRecitation::*slot)()) {
        auto* b = makeButton<GlassButton>(panel, name, text, g);
        connect(b, &QAbstractButton::clicked, this, slot);
        return b;
    };
    listenRepeat = button("listenRepeat", QStringLiteral("استمع وردّد"), QRect(262, 36, 104, 26),
        &MemoriseRecitation::startListenRepeat);
    listenRepeat->setToolTip(QStringLiteral("تُقرأ الآية وهي مخفية، ثم مهلة بطولها لترديدها، ثم تظهر"));
    reciteCheck = button("reciteCheck", QStringLiteral("اقرأ وتحقق"), QRect(162, 36, 94, 26),
        &MemoriseRecitation::startReciteCheck);
    reciteCheck->setToolTip(QStringLiteral("اقرأ الآية المخفية من حفظك، ثم اضغط «انتهيت» لتسمعها وتراها"));
    reciteDone = button("reciteDone", QStringLiteral("انتهيت"), QRect(88, 36, 68, 26),
        &MemoriseRecitation::done);
    reciteStop = button("reciteStop", QStringLiteral("إيقاف"), QRect(14, 36, 68, 26),
        &MemoriseRecitation::stop);

    m_hold.setSingleShot(true);
    // The kind is tested again here because onFinished() goes back to None without stopping this
    // timer.
    connect(&m_hold, &QTimer::timeout, this, [this] {
        // The next aya, hidden, and the sound goes on from the frame it was held at.
        if (m_kind != Kind::ListenRepeat || !m_player)
            return;
        // The player is asked which step it has reached, and that aya is hidden before resume(),
        // so its words are covered when its sound goes on. A step without an aya number leaves the
        // text alone.
        if (std::optional<RecitationStep> step = m_player->heardStep(); step && step->aya.aya > 0)
            m_mode->showHidden({ step->aya.sura, step->aya.aya });
        m_player->resume();
    });
    // Comes last because it dereferences reciteDone and reciteStop, which must exist by then.
    updateButtons();
}

MemoriseRecitation::~MemoriseRecitation() = default;

// Relies on m_ayaCounts, so prepare() has to succeed first. With 2:255 on screen and 286 in
// m_ayaCounts[1], an unset range becomes 2:255 to 2:286; a sura outside the list gives a range of
// that one aya. The panel's counts and rounds are kept either way.
RecitationSettings MemoriseRecitation::defaultSettings() const
{
    RecitationSettings s;
    // The recitation panel's range and counts, once the reader has it; a range it has not
    // been given yet is the current aya to the end of its sura.
    if (const MemorisePanel* panel = MemorisePanel::of(m_browser))
        s = panel->settings();
    if (s.from.sura < 1 || s.from.aya < 1 || s.to.sura < 1 || s.to.aya < 1) {
        const auto [sura, aya] = m_mode->currentAya();
        s.from = { sura, aya };
        s.to = { sura, sura >= 1 && sura <= m_ayaCounts.size() ? m_ayaCounts[sura - 1] : aya };
    }
    return s;
}

// Returns false after fail() has already told the reader why, so callers just return. The aya
// counts are read once and kept.
bool MemoriseRecitation::prepare()
{
    m_error.clear();
    if (m_ayaCounts.isEmpty()) {
        QString error;
        m_ayaCounts = quranAyaCounts(ContentRoot::dataFolder(), &error);
        if (m_ayaCounts.isEmpty()) {
            fail(error);
            return false;
        }
    }
    const BrowserRecitation* recitation = BrowserRecitation::of(m_browser);
    const QString folder = recitation ? recitation->SoundFolder
                                      : ContentRoot::reciterFolder(QStringLiteral("11"));
    // The segments are loaded again when the reciter's folder has changed since the last start or
    // when none are held. Loading begins from a fresh object so that nothing of the previous
    // reciter stays behind.
    if (m_segments.folder() != folder || m_segments.isEmpty()) {
        m_segments = ReciterSegments();
        if (!m_segments.load(folder)) {
            fail(QStringLiteral("لا تسجيل للقارئ المختار: %1").arg(m_segments.error()));
            return false;
        }
    }
    return true;
}

// One recitation at a time: the browser's own and the recitation panel's stop.
void MemoriseRecitation::endOtherRecitations()
{
    if (BrowserRecitation* recitation = BrowserRecitation::of(m_browser))
        recitation->endRecitation();
    if (MemorisePanel* panel = MemorisePanel::of(m_browser))
        panel->stop();
}

// Each recitation gets its own player, and deleting the old one also drops its connections, so a
// late signal from it cannot move the new exercise. Do not call this from a handler of the
// player's signals: it would destroy the sender.
RecitationPlayer* MemoriseRecitation::newPlayer()
{
    delete m_player;
    m_player = new RecitationPlayer(outputFactory ? outputFactory() : nullptr, this);
    connect(m_player, &RecitationPlayer::stepHeard, this, &MemoriseRecitation::onStepHeard);
    connect(m_player, &RecitationPlayer::finished, this, &MemoriseRecitation::onFinished);
    connect(m_player, &RecitationPlayer::failed, this, [this](const QString& why) { fail(why); });
    return m_player;
}

void MemoriseRecitation::startListenRepeat()
{
    stop();
    if (!prepare())
        return;
    RecitationSettings settings = settingsSource ? settingsSource() : defaultSettings();
    // Replaces whatever pause the settings carried. onStepHeard() counts on a Pause step after a
    // play, since that is what makes a reveal due.
    settings.pause = RecitationPause::ayaLength(1.0);
    const RecitationPlan plan = RecitationPlan::make(settings, m_ayaCounts, m_segments.last());
    if (!plan.isValid()) {
        fail(plan.error());
        return;
    }
    // Done only once the plan is known to be valid, so a refused start leaves the other
    // recitations playing.
    endOtherRecitations();
    // Set before the player starts, because onStepHeard() ignores steps while the kind is None.
    m_kind = Kind::ListenRepeat;
    m_heardAya = {};
    m_revealDue = false;
    m_mode->showHidden({ plan.ayas().first().sura, plan.ayas().first().aya });
    if (!newPlayer()->start(plan, m_segments)) {
        fail(m_player->error());
        return;
    }
    m_mode->showStatus(QStringLiteral("استمع ثم ردّد"));
    updateButtons();
}

// For an aya played twice the steps run Aya, Pause, Aya, Pause. The first pause makes a reveal
// due, the second Aya step carries it out, and since the aya is the same there is no hold and the
// second play is heard with the text shown. Only a different aya after a pause starts the hold.
void MemoriseRecitation::onStepHeard(const RecitationStep& step)
{
    if (m_kind == Kind::ReciteCheck || m_kind == Kind::None)
        return;
    switch (step.kind) {
    case RecitationStep::Kind::Aya:
        if (m_revealDue) {
            m_revealDue = false;
            revealHeard();
            if (step.aya != m_heardAya) {
                // Shown for as long as it was heard, before the next aya comes hidden.
                m_player->pause();
                // A measured 4200 ms holds for 4200 ms; 300 ms is raised to 500 so that the
                // revealed text does not just flash by. The next aya is hidden by the timer's
                // handler, not here.
                m_hold.start(int(std::max<qint64>(m_playMs, 500)));
                m_heardAya = step.aya;
                m_playClock.start();
                return;
            }
        } else if (step.aya != m_heardAya) {
            // A new aya with no reveal due: the first one, or one after a basmala or round pause
            // that has already done the reveal. It comes hidden at once, without a hold.
            m_mode->showHidden({ step.aya.sura, step.aya.aya });
        }
        m_heardAya = step.aya;
        m_playClock.start();
        break;
    case RecitationStep::Kind::Pause:
        // The elapsed time of a clock that was never started is undefined, hence the check; 0 then
        // leads to the 500 ms minimum hold.
        m_playMs = m_playClock.isValid() ? m_playClock.elapsed() : 0;
        m_revealDue = true;
        break;
    case RecitationStep::Kind::Basmala:
    case RecitationStep::Kind::RoundPause:
        if (m_revealDue) {
            m_revealDue = false;
            revealHeard();
        }
        break;
    }
}

// The reader may have moved the browser to another aya meanwhile; that one must not be uncovered.
void MemoriseRecitation::revealHeard()
{
    if (m_mode->currentAya() == MemoriseMode::AyaKey(m_heardAya.sura, m_heardAya.aya))
        m_mode->revealWholeAya();
}

void MemoriseRecitation::onFinished()
{
    if (m_kind == Kind::ListenRepeat) {
        // No Aya step follows the last pause, so the last aya's reveal is made here.
        if (m_revealDue)
            revealHeard();
        m_revealDue = false;
        m_kind = Kind::None;
        m_mode->showStatus(QStringLiteral("انتهى الاستماع والترديد"));
        updateButtons();
        return;
    }
    // The check playback of one aya has ended, so the range moves on. m_checking is cleared first
    // because showCheckAya() enables the done button from it.
    if (m_kind == Kind::ReciteCheck && m_checking) {
        m_checking = false;
        ++m_checkIndex;
        showCheckAya();
    }
}

void MemoriseRecitation::startReciteCheck()
{
    stop();
    if (!prepare())
        return;
    const RecitationSettings settings = settingsSource ? settingsSource() : defaultSettings();
    const RecitationPlan plan = RecitationPlan::make(settings, m_ayaCounts, m_segments.last());
    if (!plan.isValid()) {
        fail(plan.error());
        return;
    }
    endOtherRecitations();
    m_checkAyas.clear();
    // The rounds are laid out as one flat list: 3 ayas and 2 rounds give 6 entries. A count of 0
    // or less still gives one round.
    for (int round = 0; round < std::max(1, settings.rounds); ++round)
        m_checkAyas << plan.ayas();
    // Kept for done(), which builds a new plan for each aya and has no access to these settings.
    m_checkEach = settings.each;
    m_checkIndex = 0;
    m_checking = false;
    m_kind = Kind::ReciteCheck;
    showCheckAya();
}

// Shows the entry at m_checkIndex, or ends the exercise once the index has passed the last one.
// The reader sees places counted from 1, so index 0 of 6 entries is shown as 1 of 6.
void MemoriseRecitation::showCheckAya()
{
    if (m_checkIndex >= m_checkAyas.size()) {
        m_kind = Kind::None;
        m_mode->showStatus(QStringLiteral("انتهت القراءة والتحقق"));
        updateButtons();
        return;
    }
    const AyaRef aya = m_checkAyas[m_checkIndex];
    m_mode->showHidden({ aya.sura, aya.aya });
    m_mode->showStatus(
        QStringLiteral("اقرأ الآية %1 من %2 ثم اضغط «انتهيت»")
            .arg(arabicIndicNumber(m_checkIndex + 1), arabicIndicNumber(int(m_checkAyas.size()))));
    updateButtons();
}

void MemoriseRecitation::done()
{
    // A second press while the aya is being played is ignored; otherwise it would replace the
    // player in the middle of the check.
    if (m_kind != Kind::ReciteCheck || m_checking || m_checkIndex >= m_checkAyas.size())
        return;
    const AyaRef aya = m_checkAyas[m_checkIndex];
    m_mode->revealWholeAya();
    // A plan of this single aya, repeated as often as the reader asked. The rounds are already
    // laid out in m_checkAyas and are not set here.
    RecitationSettings one;
    one.from = aya;
    one.to = aya;
    one.each = m_checkEach;
    const RecitationPlan plan = RecitationPlan::make(one, m_ayaCounts, m_segments.last());
    // Set before start(), because onFinished() moves on only while this flag is true.
    m_checking = true;
    updateButtons();
    m_mode->showStatus(QStringLiteral("استمع وتحقق"));
    if (!plan.isValid() || !newPlayer()->start(plan, m_segments)) {
        // Nothing to hear: the text alone is the check, and the range goes on.
        m_checking = false;
        ++m_checkIndex;
        showCheckAya();
    }
}

void MemoriseRecitation::stop()
{
    m_hold.stop();
    if (m_player)
        m_player->stop();
    // Both start methods call stop() even when nothing is running; the status line is cleared only
    // if an exercise was really on.
    const bool wasOn = m_kind != Kind::None;
    m_kind = Kind::None;
    m_checking = false;
    m_revealDue = false;
    if (wasOn)
        m_mode->showStatus({});
    updateButtons();
}

// Differs from stop() in leaving the reason in error() and on the status line. It can run before
// any player exists, as when prepare() fails.
void MemoriseRecitation::fail(const QString& why)
{
    m_hold.stop();
    if (m_player)
        m_player->stop();
    m_kind = Kind::None;
    m_checking = false;
    m_error = why;
    m_mode->showStatus(why);
    updateButtons();
}

// Call after any change to m_kind or m_checking. During the check playback the done button stays
// in place but disabled.
void MemoriseRecitation::updateButtons()
{
    reciteDone->setVisible(m_kind == Kind::ReciteCheck);
    reciteDone->setEnabled(isWaitingForReader());
    reciteStop->setVisible(m_kind != Kind::None);
}
