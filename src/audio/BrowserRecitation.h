#pragma once

#include "audio/AudioSegment.h"
#include "audio/ExtraReciters.h"
#include "store/AyaContext.h"
#include "store/ContentRoot.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class MediaPlayer;
class ReciterSegments;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class Table;
class TFrmBrowser;

// The recitation of the browser window: the reciter choice and its label, the segment of the
// current aya in the chosen reciter's folder, the three play modes (once, repeatedly,
// continuously onward) with their stop commands, and the recitation of one verse of the poem
// shown in the poem panel. One media player serves both; its completion notice drives the
// modes.
//
// It lives as a child of the browser (object name "Recitation"), made once the browser's
// controls exist, and works them as the browser's members: the menu PopupMenu2 (filled here),
// Label10, btn4, btn3 and, in the poem panel, btn1, btn2 and the three poem views.
class BrowserRecitation : public QObject {
    Q_OBJECT
public:
    // Builds the recitation menu, connects the controls and runs InitReciters.
    explicit BrowserRecitation(TFrmBrowser* browser);
    ~BrowserRecitation() override;

    // The recitation of a browser window, or nullptr.
    static BrowserRecitation* of(const QObject* browser);

    // --- the player and the segment tables
    MediaPlayer* MediaPlayer1;
    Table* SoundTb; // the aya segments of the open sound folder, following the aya cursor
    Table* Mtoontbl; // the verse segments of the last poem folder recited from

    // --- audio state
    QString ReciterCode = QStringLiteral("11");
    QString SoundFolder = ContentRoot::reciterFolder(ReciterCode);
    bool RepeatAya = false;
    bool ContinuousPlay = false;
    int PlayKind = 0; // 1: an aya segment, 2: a poem verse

    // --- the menu
    QAction* N50; // opens the reciter submenu
    QAction* MenuItem1; // the current aya once
    QAction* N26; // the current aya over and over
    QAction* MenuItem2; // onward from the current aya
    QAction* MenuItem3; // stop
    // The reciter item of a number, nullptr for 5 and numbers outside 0..19.
    QAction* reciterItem(int number) const;

    // --- recitations the reader downloaded beside the nineteen choices, listed after them
    // Reads them again (also each time the reciter menu opens: one may have been downloaded).
    void refreshExtraReciters();
    const QList<ExtraReciter>& extraReciters() const { return m_extras; }
    // The menu item of an extra reciter ("reciter-<code>"), nullptr when there is none.
    QAction* extraReciterItem(const QString& code) const;
    void chooseExtraReciter(const QString& code);

    // --- reciters and segments
    void InitReciters();
    void chooseReciter(int number); // a click on a reciter's item
    void UpdateReciterLabel(int sura);
    void ApplyReciterAvailability(int sura);
    void EnsureSoundFolder();
    AudioSegment CurrentSegment() const;
    // The name of a stored segment file on disk: its first ".wav", in any case, becomes ".mp3".
    static QString AudioFileName(const QString& stored);
    // The folder of a poem's verse segments, under the start directory.
    static QString poemFolder(const QString& poemCode);
    static QString reciterFolder(const QString& code);

    // Makes SoundTb follow the aya cursor once the data module exists (it is created after
    // the browser); cheap when it already does.
    void followAyaCursor();
    // The reciter rules after every move, once every window shows the new aya: the reciter
    // label, then the reciters offered for the sura (which may tell a box and switch back to
    // the default reciter).
    void applyReciterRules(const AyaContext& aya);

    // Ends whatever is being recited, as the window's close does: no repeat, no continuation,
    // both stop buttons disabled, the player stopped and closed if it is playing.
    void endRecitation();

public slots:
    void PlayAyaSegment();
    void MenuItem1Click();
    void N26Click();
    void MenuItem2Click();
    void btn4Click();
    void btn3Click();
    void MenuItem3Click();
    void MediaPlayer1Notify();
    void btn1Click();
    void btn2Click();
    void AdvGlassButton9Click();

    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N21Click();
    void N22Click();
    void N23Click();
    void N24Click();

private:
    void queueFollowing(const AudioSegment& playing);
    void buildMenu();
    void connectControls();
    void setLabel(const QString& caption);
    void setButton(QAbstractButton* button, bool enabled);
    void reopenSoundTb(const QString& folder);
    void stopAndCloseIfPlaying();
    bool ayaSegmentEnded() const;
    bool verseEnded() const;
    int currentSura() const;
    void applyExtraAvailability();

    TFrmBrowser* m_browser;
    qint64 m_ayaPlayEnd = -1; // where the aya play last started is to stop; -1: none
    QMenu* m_reciterMenu = nullptr;
    QHash<int, QAction*> m_reciterItems;
    QList<ExtraReciter> m_extras;
    QList<QAction*> m_extraItems;
    QAction* m_extraSeparator = nullptr;
    int m_sura = 0; // the sura the reciters were last offered for; 0 before the first move
    // The segment table of the folder in use, read whole, to queue the next aya's segment.
    std::unique_ptr<ReciterSegments> m_following;
};
