#pragma once

// The audio libraries, libmpg123 (MP3 decoding) and SoundTouch (the time stretch), are needed by
// a play, a recitation or a check of sound files, never by a start-up: they are linked into the
// codecs plugin (libtovanel-codecs.so), loaded at the first MP3 opened or the first stretch.
// The table hands back libmpg123's own functions, as its header declares them; the stretcher is
// an abstract class in this header only.
#include <mpg123.h>

// SoundTouch's time stretch with the pitch kept: 32-bit float samples, interleaved.
class Stretcher {
public:
    virtual ~Stretcher() = default;
    virtual void putSamples(const float* samples, unsigned frames) = 0;
    // Takes up to `maxFrames` frames of what is ready; returns how many it took.
    virtual unsigned receiveSamples(float* out, unsigned maxFrames) = 0;
    // Frames ready to be taken.
    virtual unsigned numSamples() const = 0;
    // The end of the input: what is held back comes out.
    virtual void flush() = 0;
};

// The table of libtovanel-codecs.so (Plugins::load<CodecsPlugin>()).
struct CodecsPlugin {
    static constexpr const char* name = "codecs";
    static constexpr int version = 1;

    // The libmpg123 functions the program calls, nothing else of it.
    decltype(&mpg123_init) init;
    decltype(&mpg123_new) newHandle;
    decltype(&mpg123_delete) deleteHandle;
    decltype(&mpg123_param) param;
    decltype(&mpg123_rates) rates;
    decltype(&mpg123_format_none) formatNone;
    decltype(&mpg123_format) format;
    decltype(&mpg123_open) open;
    decltype(&mpg123_close) close;
    decltype(&mpg123_getformat) getFormat;
    decltype(&mpg123_scan) scan;
    decltype(&mpg123_length) length;
    decltype(&mpg123_seek) seek;
    decltype(&mpg123_index) index;
    decltype(&mpg123_set_index) setIndex;
    decltype(&mpg123_read) read;
    decltype(&mpg123_strerror) strerror;
    decltype(&mpg123_plain_strerror) plainStrerror;

    // A stretcher for `rate` and `channels` playing at `tempo` times the recorded speed, with
    // the full search for the best splice.
    Stretcher* (*newStretcher)(int rate, int channels, double tempo);
};
