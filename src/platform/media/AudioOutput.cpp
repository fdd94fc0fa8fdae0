/*
 * Holds the base class's constructor and destructor, and picks the concrete output from the
 * environment at each create() call.
 */
#include "platform/media/AudioOutput.h"

#include "platform/media/NullAudioOutput.h"
#include "platform/media/QtAudioOutput.h"

AudioOutput::AudioOutput(QObject* parent)
    : QObject(parent)
{ }

AudioOutput::~AudioOutput() = default;

AudioOutput* AudioOutput::create(QObject* parent)
{
    // Case and outer spaces are ignored; unset or other values give the device output.
    const QByteArray choice = qgetenv("TOVANEL_AUDIO").trimmed().toLower();
    if (choice == "null")
        return new NullAudioOutput(NullAudioOutput::Clock::RealTime, parent);
    if (choice == "manual")
        return new NullAudioOutput(NullAudioOutput::Clock::Manual, parent);
    return new QtAudioOutput(parent);
}
