// The codecs plugin: MP3 decoding (libmpg123) and the time stretch (SoundTouch), the only code
// that links them.

#include "platform/media/CodecsPlugin.h"

#include <SoundTouch.h>
#include <cstring>

namespace {

// Adapts SoundTouch to the Stretcher interface: floats go in through putSamples, and the stretched
// sound queues inside m_touch until receiveSamples takes it. Counts are in frames, so 100 stereo
// frames are 200 floats.
class SoundTouchStretcher final : public Stretcher {
public:
    SoundTouchStretcher(int rate, int channels, double tempo)
    {
        m_touch.setSampleRate(unsigned(rate));
        m_touch.setChannels(unsigned(channels));
        // Changes speed but not pitch: at 2.0 ten seconds of input come out as about five.
        m_touch.setTempo(tempo);
        // What quick seeking saves is not worth a rougher voice.
        m_touch.setSetting(SETTING_USE_QUICKSEEK, 0);
    }
    void putSamples(const float* samples, unsigned frames) override { m_touch.putSamples(samples, frames); }
    // May return fewer frames than asked, or 0 while SoundTouch still needs input.
    unsigned receiveSamples(float* out, unsigned maxFrames) override
    {
        return m_touch.receiveSamples(out, maxFrames);
    }
    unsigned numSamples() const override { return m_touch.numSamples(); }
    // Pushes out the tail held for overlapping; call it after the last putSamples, then receive
    // the rest.
    void flush() override { m_touch.flush(); }

private:
    soundtouch::SoundTouch m_touch;
};

// The caller owns the returned object.
Stretcher* newStretcher(int rate, int channels, double tempo)
{
    return new SoundTouchStretcher(rate, channels, tempo);
}

const CodecsPlugin table { &mpg123_init, &mpg123_new, &mpg123_delete, &mpg123_param, &mpg123_rates,
    &mpg123_format_none, &mpg123_format, &mpg123_open, &mpg123_close, &mpg123_getformat, &mpg123_scan,
    &mpg123_length, &mpg123_seek, &mpg123_index, &mpg123_set_index, &mpg123_read, &mpg123_strerror,
    &mpg123_plain_strerror, &newStretcher };

} // namespace

extern "C" __attribute__((visibility("default"))) const void* tovanel_plugin_table(const char* name,
    int version)
{
    return std::strcmp(name, CodecsPlugin::name) == 0 && version == CodecsPlugin::version ? &table : nullptr;
}
