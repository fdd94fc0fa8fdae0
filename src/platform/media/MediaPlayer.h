#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

class AudioOutput;
class Mp3Decoder;
class SegmentSource;
class TimeStretch;

// The media player the screens drive: open an MP3 file, seek in ms, set where the next play
// stops, play, read the position and mode, stop, close, and ask for a completion notice.
//
// Positions are ms on the decoded timeline with the encoder delay removed, which is the
// timeline of the WAV that segment times were measured on. A play from S to E hands the frames
// [S * rate / 1000, E * rate / 1000) to the output, so consecutive segments tile exactly.
//
// The notice: requestNotice() arms it; the next completion of a play (its end reached, stop(),
// or cut off by open(), close(), setPosition() or another play()) then raises notify() once.
// notify() is always posted to the event loop, never raised inside a command, so a handler may
// start the next play at once, and it is delivered while a modal box runs its own loop.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        NotReady, // no file open (never opened, closed, or the last open failed)
        Open, // a file is open and has not played since it was opened
        Playing,
        Stopped, // a play has ended or was stopped; the file stays open
    };
    Q_ENUM(Mode)

    // Uses the output that AudioOutput::create() picks for this machine.
    explicit MediaPlayer(QObject* parent = nullptr);
    // Uses `output`, and takes ownership of it.
    explicit MediaPlayer(AudioOutput* output, QObject* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& path);
    QString fileName() const { return m_fileName; }
    // Opens the file named by setFileName(); a file already open is closed first, ending its
    // play. Throws MediaError when the file is missing or is not MP3 (the mode is then NotReady).
    void open();

    // Seeks, in ms, clamped to the file's length; a play in progress ends. Throws MediaError
    // when no file is open.
    void setPosition(qint64 ms);
    // The current position in ms, or -1 when no file is open. After a play has stopped at its
    // end it reads that end.
    qint64 position() const;
    // Where the next play stops, in ms; a negative value means the end of the file. It holds for
    // one play; open() clears it.
    void setEndPosition(qint64 ms);
    qint64 endPosition() const { return m_endMs; }
    // Plays from the current position to the end position and returns at once. Throws
    // MediaError when no file is open.
    void play();
    Mode mode() const { return m_mode; }
    bool isPlaying() const { return m_mode == Mode::Playing; }
    // Never throw: stopping what is not playing and closing what is not open do nothing.
    void stop();
    void close();

    // Queues the segment [startMs, endMs) of `path` to follow the play in progress with nothing
    // between: its first frame comes right after the play's last one, in the same stream. When
    // the play's end is heard it completes as usual (mode Stopped, position at its end, the
    // notice), while the queued segment already sounds; the next open / set position / set end
    // position / play that asks for exactly that segment takes it up where it is instead of
    // starting it again. Any other command cuts it off, and so does a notice handled without
    // taking it up. False when nothing is playing or the file cannot follow (missing, another
    // format).
    bool queueNext(const QString& path, qint64 startMs, qint64 endMs);
    bool hasQueued() const { return m_next != nullptr; }

    // 0.5 to 1.5, the pitch kept; it holds from the next play. At 1 the decoded frames go out
    // untouched.
    void setSpeed(double speed);
    double speed() const { return m_speed; }

    void requestNotice() { m_noticeRequested = true; }
    bool isNoticeRequested() const { return m_noticeRequested; }

    // Length of the open file in ms (0 when none), and its format.
    qint64 length() const;
    int sampleRate() const;
    int channels() const;

    AudioOutput* output() const { return m_output; }
    // Replaces the output (taking ownership); a play in progress ends.
    void setOutput(AudioOutput* output);
    // How many times a file was actually decoded and scanned; reopening the open file is free.
    int decodeCount() const { return m_decodeCount; }

signals:
    void notify();

private:
    struct Continuation;
    void checkBoundary();
    void reachBoundary();
    void cutContinuation();
    bool adopting() const;
    void attachOutput(AudioOutput* output);
    void onAllPlayed();
    void endPlay(qint64 positionMs);
    void complete();
    void requireOpen(const char* command) const;
    qint64 playingPositionMs() const;
    qint64 sourceFramesPlayed() const;

    AudioOutput* m_output = nullptr;
    std::unique_ptr<Mp3Decoder> m_decoder;
    // The decoder of the last file closed, kept so that reopening it needs no new scan.
    std::unique_ptr<Mp3Decoder> m_spare;
    SegmentSource* m_source = nullptr;
    QString m_fileName;
    qint64 m_openSize = -1;
    QDateTime m_openModified;
    qint64 m_spareSize = -1;
    QDateTime m_spareModified;

    Mode m_mode = Mode::NotReady;
    qint64 m_positionMs = 0;
    qint64 m_endMs = -1;
    qint64 m_playStartMs = 0;
    qint64 m_playEndMs = 0;
    qint64 m_playStartFrame = 0;
    qint64 m_playEndFrame = 0;
    qint64 m_outputBase = 0; // the output frame at which the current play began
    std::unique_ptr<Continuation> m_next;
    double m_speed = 1.0;
    std::unique_ptr<TimeStretch> m_stretch; // between the source and the output when not at 1
    bool m_adoptOpen = false; // the file of the sounding continuation was opened again
    bool m_noticeRequested = false;
    int m_decodeCount = 0;
};
