#pragma once

#include "recitation/RecitationPlan.h"
#include "recitation/ReciterSegments.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class AudioOutput;
class MemoriseMode;
class QAbstractButton;
class QWidget;
class RecitationPlayer;
class TFrmBrowser;

// Recitation while memorising, with the text hidden.
//
// "Listen and repeat" plays the recitation plan with a pause as long as the aya after each
// play: the aya is heard and repeated with its text hidden; when the pause is over the aya is
// revealed, and before the next aya it stays shown for as long again, the sound held at the
// exact frame it had reached, then the next aya comes hidden.
//
// "Recite and check" plays nothing at first: the reader recites the hidden aya from memory and
// presses "done"; then the aya is revealed and played (as many times as the plan's count for
// each aya) so the reader can check, and the next aya of the range comes hidden.
//
// Both take the range and counts from settingsSource, by default from the recitation panel
// (its range, each aya's count and the rounds; listen and repeat sets its own pause).
class MemoriseRecitation : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, ListenRepeat, ReciteCheck };

    MemoriseRecitation(MemoriseMode* mode, TFrmBrowser* browser, QWidget* panel);
    ~MemoriseRecitation() override;

    std::function<RecitationSettings()> settingsSource;
    // For tests: the output each recitation plays to (default: the program's output).
    std::function<AudioOutput*()> outputFactory;

    Kind kind() const { return m_kind; }
    bool isWaitingForReader() const { return m_kind == Kind::ReciteCheck && !m_checking; }
    bool isHolding() const { return m_hold.isActive(); }
    RecitationPlayer* player() const { return m_player; }
    const QString& error() const { return m_error; }

    QAbstractButton* listenRepeat;
    QAbstractButton* reciteCheck;
    QAbstractButton* reciteDone;
    QAbstractButton* reciteStop;

public slots:
    void startListenRepeat();
    void startReciteCheck();
    void done();
    void stop();

private:
    RecitationSettings defaultSettings() const;
    bool prepare(); // segments and aya counts of the current root and reciter
    RecitationPlayer* newPlayer();
    void endOtherRecitations();
    void onStepHeard(const RecitationStep& step);
    void onFinished();
    void revealHeard();
    void showCheckAya();
    void fail(const QString& why);
    void updateButtons();

    MemoriseMode* m_mode;
    TFrmBrowser* m_browser;
    RecitationPlayer* m_player = nullptr;
    ReciterSegments m_segments;
    QList<int> m_ayaCounts;
    Kind m_kind = Kind::None;
    QString m_error;

    // listen and repeat
    AyaRef m_heardAya;
    bool m_revealDue = false; // the pause after a play is under way: reveal when it ends
    qint64 m_playMs = 0; // how long the last play of an aya took
    QElapsedTimer m_playClock;
    QTimer m_hold; // the revealed aya shown before the next

    // recite and check
    QList<AyaRef> m_checkAyas;
    int m_checkIndex = -1;
    int m_checkEach = 1;
    bool m_checking = false; // the aya is being played for the check
};
