/*
 * Copies PCM from a source into a WAV file, one chunk per timer turn. start() opens the file with
 * a header for zero frames, pull() appends samples, and finishFile() writes the header again with
 * the real count and closes the file. A stop() leaves the file open, so the next start() in the
 * same format appends to it; after a finished play, start() truncates it instead. That is why
 * m_total counts over several plays and m_frames over one.
 */
#include "platform/media/WavFileOutput.h"

#include <QtEndian>

namespace {

void put32(QByteArray& b, quint32 v)
{
    char le[4];
    qToLittleEndian(v, le);
    b.append(le, 4);
}

void put16(QByteArray& b, quint16 v)
{
    char le[2];
    qToLittleEndian(v, le);
    b.append(le, 2);
}

// Frames written per turn of the event loop: a second of audio or so, so that whoever drives
// the recitation still gets its turns.
constexpr qint64 chunkFrames = 32768;

} // namespace

WavFileOutput::WavFileOutput(const QString& path, QObject* parent)
    : AudioOutput(parent)
    , m_path(path)
{
    m_pull.setInterval(0);
    connect(&m_pull, &QTimer::timeout, this, &WavFileOutput::pull);
}

// Completes the header of a file that a stop() left open.
WavFileOutput::~WavFileOutput() { finishFile(); }

QByteArray WavFileOutput::header(int rate, int channels, qint64 frames)
{
    // The size fields have 32 bits, so the data size is capped to keep 36 + data from wrapping.
    // The 36 is the 44-byte header without its first 8 bytes: 1000 stereo frames give 4000 bytes
    // of data and a RIFF size of 4036.
    const quint32 data = quint32(std::min<qint64>(frames * channels * 2, 0xFFFFFFFFll - 36));
    QByteArray h;
    h.append("RIFF");
    put32(h, 36 + data);
    h.append("WAVEfmt ");
    put32(h, 16);
    put16(h, 1); // PCM
    put16(h, quint16(channels));
    put32(h, quint32(rate));
    put32(h, quint32(rate * channels * 2));
    put16(h, quint16(channels * 2));
    put16(h, 16);
    h.append("data");
    put32(h, data);
    return h;
}

bool WavFileOutput::start(const PcmFormat& format, QIODevice* source, qint64)
{
    stop();
    if (!source || !format.isValid()) {
        setErrorString(QStringLiteral("no source or no 16-bit format to write"));
        return false;
    }
    if (!m_file.isOpen()) {
        m_file.setFileName(m_path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            setErrorString(QStringLiteral("cannot write %1: %2").arg(m_path, m_file.errorString()));
            return false;
        }
        m_format = format;
        m_total = 0;
        // Takes up the 44 bytes that finishFile() later overwrites in place; the samples follow
        // it.
        m_file.write(header(format.sampleRate(), format.channelCount(), 0));
    } else if (format != m_format) {
        setErrorString(QStringLiteral("%1 was started in another format").arg(m_path));
        return false;
    }
    m_source = source;
    m_frames = 0;
    m_pull.start();
    return true;
}

void WavFileOutput::pull()
{
    if (!m_source)
        return;
    const int frameBytes = m_format.bytesPerFrame();
    QByteArray chunk(int(chunkFrames * frameBytes), Qt::Uninitialized);
    const qint64 got = std::max<qint64>(0, m_source->read(chunk.data(), chunk.size()));
    const qint64 frames = got / frameBytes;
    // The failed chunk is not added to m_total, so the header counts the chunks before it.
    // allPlayed() is still emitted, so a listener is not left waiting; the error string tells the
    // difference.
    if (frames > 0 && m_file.write(chunk.constData(), frames * frameBytes) != frames * frameBytes) {
        setErrorString(QStringLiteral("cannot write %1: %2").arg(m_path, m_file.errorString()));
        m_pull.stop();
        m_source = nullptr;
        finishFile();
        emit allPlayed();
        return;
    }
    m_frames += frames;
    m_total += frames;
    if (frames < chunkFrames || m_source->atEnd()) {
        // The play is closed down before the signal goes out, so a handler of allPlayed() can call
        // start() at once without its new source being cleared here.
        m_pull.stop();
        m_source = nullptr;
        finishFile();
        emit allPlayed();
    }
}

void WavFileOutput::stop()
{
    m_pull.stop();
    m_source = nullptr;
}

void WavFileOutput::finishFile()
{
    if (!m_file.isOpen())
        return;
    m_file.seek(0);
    m_file.write(header(m_format.sampleRate(), m_format.channelCount(), m_total));
    m_file.close();
}
