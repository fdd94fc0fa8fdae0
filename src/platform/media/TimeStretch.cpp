/*
 * Changes the tempo of a 16-bit PCM stream as it is read. A read has feed() pull blocks from the
 * source and push them as floats into the stretcher until enough output is ready, then converts
 * the result back to 16 bits. m_flushed records that the source has ended; with what the stretcher
 * still holds, it decides when this device ends. Without a stretcher, reads hand the source's
 * frames straight through.
 */
#include "platform/media/TimeStretch.h"

#include "platform/media/CodecsPlugin.h"
#include "platform/plugins/Plugins.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qint64 feedFrames = 2048;

// Clamped because full scale does not fit on the positive side: 1.0 gives 32768 and becomes 32767,
// while -1.0 gives exactly -32768.
qint16 toSample(float v) { return qint16(std::clamp(std::lround(v * 32768.0f), -32768l, 32767l)); }

} // namespace

TimeStretch::TimeStretch(QIODevice* source, int rate, int channels, double speed, QObject* parent)
    : QIODevice(parent)
    , m_source(source)
    , m_channels(std::max(1, channels))
    , m_speed(speed)
{
    QString why;
    if (const CodecsPlugin* codecs = Plugins::load<CodecsPlugin>(&why))
        m_stretcher.reset(codecs->newStretcher(rate, m_channels, speed));
    else // as without a sound device: the recitation goes on, at the recorded speed
        qWarning().noquote() << "tovanel: the recitation plays at its recorded speed:" << why;
    // Unbuffered, so that QIODevice does not read ahead and the two frame counters follow what the
    // reader has really taken.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TimeStretch::~TimeStretch() = default;

void TimeStretch::feed(qint64 wantFrames)
{
    const int frameBytes = 2 * m_channels;
    std::vector<float> samples;
    while (!m_flushed && qint64(m_stretcher->numSamples()) < wantFrames) {
        m_in.resize(qsizetype(feedFrames * frameBytes));
        const qint64 got = std::max<qint64>(0, m_source->read(m_in.data(), m_in.size()));
        const qint64 frames = got / frameBytes;
        if (frames > 0) {
            samples.resize(size_t(frames * m_channels));
            const auto* in = reinterpret_cast<const qint16*>(m_in.constData());
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = float(in[i]) / 32768.0f;
            m_stretcher->putSamples(samples.data(), uint(frames));
            m_sourceFrames += frames;
        }
        // A short block alone is not the end, since a source may stop at a segment's border and go
        // on with the next read. The flush happens once, when the source also says it is at its
        // end.
        if (frames < feedFrames && m_source->atEnd()) {
            m_stretcher->flush();
            m_flushed = true;
        }
        // A source that has nothing for now but has not ended would keep this loop spinning; the
        // read then returns what is ready.
        if (frames == 0 && !m_flushed)
            break;
    }
}

qint64 TimeStretch::readData(char* data, qint64 maxSize)
{
    const int frameBytes = 2 * m_channels;
    const qint64 frames = maxSize / frameBytes;
    if (frames <= 0)
        return 0;
    if (!m_stretcher) {
        const qint64 got = std::max<qint64>(0, m_source->read(data, frames * frameBytes)) / frameBytes;
        m_sourceFrames += got;
        m_framesOut += got;
        m_flushed = m_source->atEnd();
        return got * frameBytes;
    }
    feed(frames);
    std::vector<float> out(size_t(frames * m_channels));
    const qint64 got = m_stretcher->receiveSamples(out.data(), uint(frames));
    auto* dest = reinterpret_cast<qint16*>(data);
    for (qint64 i = 0; i < got * m_channels; ++i)
        dest[i] = toSample(out[size_t(i)]);
    m_framesOut += got;
    return got * frameBytes;
}

bool TimeStretch::atEnd() const { return m_flushed && (!m_stretcher || m_stretcher->numSamples() == 0); }

// How many frames will still come out is not known beforehand, so a fixed 1 MiB is reported until
// the end to keep the reader pulling.
qint64 TimeStretch::bytesAvailable() const { return atEnd() ? QIODevice::bytesAvailable() : qint64(1) << 20; }

qint64 TimeStretch::writeData(const char*, qint64) { return -1; }
