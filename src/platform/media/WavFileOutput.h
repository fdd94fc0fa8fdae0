#pragma once

#include "platform/media/AudioOutput.h"

#include <QFile>
#include <QTimer>

// An output that writes what it is handed to a WAV file (16-bit PCM) as fast as it can be
// read: the frames a device would have played, exactly. The file is complete when allPlayed()
// comes; a stop() before then leaves what was written with a header that says so.
class WavFileOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit WavFileOutput(const QString& path, QObject* parent = nullptr);
    ~WavFileOutput() override;

    bool start(const PcmFormat& format, QIODevice* source, qint64 totalFrames) override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    qint64 framesPlayed() const override { return m_frames; }
    qint64 bufferFrames() const override { return 0; }
    QString name() const override { return QStringLiteral("wav"); }

    qint64 framesWritten() const { return m_total; }
    // The 44-byte header of a 16-bit PCM WAV of `frames` frames.
    static QByteArray header(int rate, int channels, qint64 frames);

private:
    void pull();
    void finishFile();

    QString m_path;
    QFile m_file;
    PcmFormat m_format;
    QIODevice* m_source = nullptr;
    QTimer m_pull;
    qint64 m_frames = 0; // since the last start
    qint64 m_total = 0; // in the file
};
