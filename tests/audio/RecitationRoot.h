#pragma once

#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>

class BrowserRecitation;
class NullAudioOutput;
class QAbstractButton;
class QAction;
class QLabel;
class ScriptedDialogs;

// A small data root for the recitation, with the windows built on it and the player on the
// hand-moved null clock. The Quran here is suras 1 (3 ayas), 2 (2), 4 (1), 5 (2) and 114 (1),
// in that order; a test adds segment tables, audio files and poem texts, then starts.
//
// The audio fixtures: "tones.mp3" (500 ms, 44.1 kHz stereo) and "mono.mp3" (300 ms, 22.05 kHz
// mono).
class RecitationRoot {
public:
    RecitationRoot();
    ~RecitationRoot();

    DataRoot root;

    struct Segment {
        int sura;
        int aya;
        qint64 start;
        qint64 end;
        QString file;
    };
    // The segment table of a reciter's folder "sound/<reciter>".
    void addSegments(int reciter, const QList<Segment>& segments);
    struct Verse {
        int line;
        qint64 start;
        qint64 end;
        QString file;
    };
    // The verse table of a poem folder "sound/<code>".
    void addVerses(const QString& poemCode, const QList<Verse>& verses);
    // Copies an audio fixture into a folder of the root under a name.
    void addAudio(const QString& folder, const char* fixture, const QString& name);
    // Poem texts of an aya.
    void setPoems(int sura, int aya, const QString& shatbia, const QString& tayppa = {},
        const QString& dorra = {});

    // Writes the tables, makes the root the working directory and creates every window.
    void start();

    static int idOf(int sura, int aya);
    static void go(int sura, int aya); // a move of the aya cursor with all its handlers
    static int sura();
    static int aya();

    BrowserRecitation* recitation() const;
    NullAudioOutput* output() const;
    QAbstractButton* button(const char* name) const;
    QAction* action(const char* name) const;
    QLabel* label() const;
    ScriptedDialogs& dialogs() const { return *m_dialogs; }

    // Plays out what is playing: the clock runs to the end of the play, then the notice is
    // handled (which may start the next play).
    void playToEnd();
    // Lets queued notices through without moving the clock.
    static void deliver();

private:
    QMap<int, QList<QVariantMap>> m_info;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ScopedCurrentDir> m_cwd;
    QByteArray m_audioBefore;
    bool m_started = false;
};
