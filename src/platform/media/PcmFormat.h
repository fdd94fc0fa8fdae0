#pragma once

// Interleaved signed 16-bit PCM, the one sample format the program decodes to, plays and writes.
// Its own small type, so that code handling sound needs no Qt Multimedia (only the sound plugin
// does).
class PcmFormat {
public:
    constexpr PcmFormat() = default;
    constexpr PcmFormat(int sampleRate, int channelCount)
        : m_sampleRate(sampleRate)
        , m_channelCount(channelCount)
    { }

    constexpr void setSampleRate(int sampleRate) { m_sampleRate = sampleRate; }
    constexpr int sampleRate() const { return m_sampleRate; }
    constexpr void setChannelCount(int channelCount) { m_channelCount = channelCount; }
    constexpr int channelCount() const { return m_channelCount; }
    static constexpr int bytesPerSample() { return 2; }
    constexpr int bytesPerFrame() const { return bytesPerSample() * m_channelCount; }
    constexpr bool isValid() const { return m_sampleRate > 0 && m_channelCount > 0; }

    friend constexpr bool operator==(const PcmFormat&, const PcmFormat&) = default;

private:
    int m_sampleRate = 0;
    int m_channelCount = 0;
};
