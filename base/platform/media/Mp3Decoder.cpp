/*
 * Decodes MP3 files to interleaved 16-bit samples with libmpg123, reached through the function
 * table of the codecs plugin. Opening a file settles one output format, scans the whole file for
 * its exact length and frame index, and leaves the decoder at the start. Reads and seeks then
 * share m_position, counted in frames of one sample per channel, which must keep step with the
 * library's own position. A non-null m_handle marks an open file; a failure while opening goes
 * through fail(), which closes everything and keeps the reason.
 */
#include "platform/media/Mp3Decoder.h"

#include "platform/media/CodecsPlugin.h"
#include "platform/plugins/Plugins.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// libmpg123, loaded with the first file opened.
const CodecsPlugin* codecs(QString* why)
{
    const CodecsPlugin* lib = Plugins::load<CodecsPlugin>(why);
    static std::once_flag once;
    // The library is initialised once per process. A failed load leaves the flag unused, so a
    // later load that succeeds still initialises it.
    if (lib)
        std::call_once(once, [lib] { lib->init(); });
    return lib;
}

QString mpgError(const CodecsPlugin* lib, mpg123_handle* handle, int code)
{
    // MPG123_ERR only says that the details are in the handle. Other codes have a text of their
    // own, which is also all there is when no handle could be made.
    if (handle && code == MPG123_ERR)
        return QString::fromUtf8(lib->strerror(handle));
    return QString::fromUtf8(lib->plainStrerror(code));
}

} // namespace

Mp3Decoder::Mp3Decoder() = default;

Mp3Decoder::~Mp3Decoder() { close(); }

QString Mp3Decoder::fail(const QString& reason)
{
    // close() leaves m_error alone but deletes the handle, so a reason that needs the handle must
    // be built before fail() is called.
    close();
    m_error = reason;
    return m_error;
}

bool Mp3Decoder::open(const QString& path)
{
    close();
    m_error.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(QStringLiteral("audio file not found: %1").arg(path));
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        fail(QStringLiteral("audio file cannot be read: %1").arg(path));
        return false;
    }

    QString why;
    m_codecs = codecs(&why);
    if (!m_codecs) {
        fail(QStringLiteral("cannot start the MP3 decoder: %1").arg(why));
        return false;
    }
    int code = MPG123_OK;
    m_handle = m_codecs->newHandle(nullptr, &code);
    if (!m_handle) {
        fail(QStringLiteral("cannot start the MP3 decoder: %1").arg(mpgError(m_codecs, nullptr, code)));
        return false;
    }
    // Gapless decoding drops the encoder delay and padding, which puts segment times on the
    // timeline of the WAV they were measured on. Accurate seeking needs the frame index that
    // mpg123_scan() fills, so no fuzzy seeks.
    m_codecs->param(m_handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    m_codecs->param(m_handle, MPG123_REMOVE_FLAGS, MPG123_FUZZY, 0.0);

    // One output encoding for every rate the file may have; channels as in the file.
    m_codecs->formatNone(m_handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    m_codecs->rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        m_codecs->format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    const QByteArray localPath = QFile::encodeName(info.absoluteFilePath());
    code = m_codecs->open(m_handle, localPath.constData());
    if (code != MPG123_OK) {
        // Fetched now, because fail() deletes the handle that holds the text.
        const QString why = mpgError(m_codecs, m_handle, code);
        fail(QStringLiteral("cannot open audio file %1: %2").arg(path, why));
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // This makes the library read up to the first audio frame, so a file without one is refused
    // here or after the scan.
    code = m_codecs->getFormat(m_handle, &rate, &channels, &encoding);
    if (code != MPG123_OK || rate <= 0 || channels < 1) {
        fail(QStringLiteral("not an MP3 file: %1").arg(path));
        return false;
    }
    // Fix the format found so that it cannot change in the middle of the file.
    m_codecs->formatNone(m_handle);
    m_codecs->format(m_handle, rate, channels, MPG123_ENC_SIGNED_16);

    code = m_codecs->scan(m_handle);
    // Asked after the scan, which makes the length exact instead of an estimate.
    const off_t length = m_codecs->length(m_handle);
    if (code != MPG123_OK || length <= 0) {
        fail(QStringLiteral("not an MP3 file (no audio frames): %1").arg(path));
        return false;
    }
    m_fileName = path;
    m_rate = int(rate);
    m_channels = channels;
    m_lengthFrames = qint64(length);
    m_position = 0;
    if (m_codecs->seek(m_handle, 0, SEEK_SET) < 0) {
        fail(QStringLiteral("cannot seek in audio file %1").arg(path));
        return false;
    }
    return true;
}

void Mp3Decoder::close()
{
    // Also runs from the destructor, at the start of open() and on failure, so it must work with
    // nothing open. The null handle keeps m_codecs from being used before it is set and the handle
    // from being deleted twice.
    if (m_handle) {
        m_codecs->close(m_handle);
        m_codecs->deleteHandle(m_handle);
        m_handle = nullptr;
    }
    m_fileName.clear();
    m_rate = 0;
    m_channels = 0;
    m_lengthFrames = 0;
    m_position = 0;
}

qint64 Mp3Decoder::lengthMs() const { return frameToMs(m_lengthFrames); }

bool Mp3Decoder::seek(qint64 frame)
{
    if (!m_handle)
        return false;
    // A target past the end becomes the end, where the next read returns 0 frames; a negative one
    // becomes the start.
    frame = std::clamp<qint64>(frame, 0, m_lengthFrames);
    const off_t at = m_codecs->seek(m_handle, off_t(frame), SEEK_SET);
    // The result is the position reached or, when negative, an error code, which mpgError() turns
    // into text.
    if (at < 0) {
        m_error = QStringLiteral("cannot seek in audio file %1: %2")
                      .arg(m_fileName, mpgError(m_codecs, m_handle, int(at)));
        return false;
    }
    m_position = frame;
    return true;
}

// Opens the file anew on the same handle, which keeps its parameters, and then seeks, so that
// decoding starts afresh. The rate and channels found by open() are set again as the only format
// allowed.
bool Mp3Decoder::restartAt(qint64 frame)
{
    if (!m_handle)
        return false;
    off_t* offsets = nullptr;
    off_t step = 0;
    size_t fill = 0;
    std::vector<off_t> index;
    // The offsets belong to the handle, so they are copied before the file is closed. The step,
    // the number of MPEG frames between two entries, has to go back with them.
    if (m_codecs->index(m_handle, &offsets, &step, &fill) == MPG123_OK && offsets)
        index.assign(offsets, offsets + fill);
    m_codecs->close(m_handle);
    const QByteArray localPath = QFile::encodeName(QFileInfo(m_fileName).absoluteFilePath());
    m_codecs->formatNone(m_handle);
    m_codecs->format(m_handle, m_rate, m_channels, MPG123_ENC_SIGNED_16);
    int code = m_codecs->open(m_handle, localPath.constData());
    // The frame index of the first scan makes a scan needless, unless there was none to copy.
    if (code == MPG123_OK)
        code = index.empty() ? m_codecs->scan(m_handle)
                             : m_codecs->setIndex(m_handle, index.data(), step, index.size());
    if (code != MPG123_OK) {
        m_error = QStringLiteral("cannot open audio file %1 again: %2")
                      .arg(m_fileName, mpgError(m_codecs, m_handle, code));
        return false;
    }
    return seek(frame);
}

qint64 Mp3Decoder::read(qint16* out, qint64 frames)
{
    if (!m_handle || frames <= 0)
        return 0;
    // Never asks for more than is left: at frame 900 of 1000, a request for 300 becomes 100. At
    // the end it becomes 0 and the loop does not run.
    frames = std::min(frames, m_lengthFrames - m_position);
    const size_t frameBytes = size_t(bytesPerFrame());
    size_t wanted = size_t(frames) * frameBytes;
    auto* dest = reinterpret_cast<unsigned char*>(out);
    size_t got = 0;
    while (got < wanted) {
        size_t done = 0;
        const int code = m_codecs->read(m_handle, dest + got, wanted - got, &done);
        // Added before the code is looked at, since a call may deliver bytes together with the end
        // of the file or an error.
        got += done;
        if (code == MPG123_DONE)
            break;
        // Not a failure: the library announces the output format this way, typically at the first
        // read after opening, and decoding goes on.
        if (code == MPG123_NEW_FORMAT)
            continue;
        // What was decoded before the error is still returned, so the caller sees a short count
        // and finds the reason in m_error.
        if (code != MPG123_OK) {
            m_error = QStringLiteral("decoding error in %1: %2")
                          .arg(m_fileName, mpgError(m_codecs, m_handle, code));
            break;
        }
        // A successful call that yields nothing would otherwise repeat for ever.
        if (done == 0)
            break;
    }
    // Rounded down to whole frames: 10 bytes at 4 bytes a frame count as 2.
    const qint64 decoded = qint64(got / frameBytes);
    m_position += decoded;
    return decoded;
}

QByteArray Mp3Decoder::read(qint64 frames)
{
    if (!m_handle || frames <= 0)
        return {};
    // Limited here as well, so that the buffer is no larger than the rest of the file needs. The
    // other read() moves m_position, and the buffer is then cut to what was really decoded.
    frames = std::min(frames, m_lengthFrames - m_position);
    QByteArray pcm(int(frames * bytesPerFrame()), Qt::Uninitialized);
    const qint64 decoded = read(reinterpret_cast<qint16*>(pcm.data()), frames);
    pcm.truncate(int(decoded * bytesPerFrame()));
    return pcm;
}

// Uses a decoder of its own, closed on return, and gives -1 when the file cannot be opened.
// Opening scans the whole file, so the cost grows with its size.
qint64 Mp3Decoder::lengthMs(const QString& path)
{
    Mp3Decoder decoder;
    if (!decoder.open(path))
        return -1;
    return decoder.lengthMs();
}
