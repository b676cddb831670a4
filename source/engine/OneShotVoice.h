#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// A sampler voice that plays its sample to the end: stops that allow a
// tail-off (note-off, pedal release, all-notes-off) are ignored, only a hard
// stop (a new letter taking the voice, releaseResources) cuts it.
class OneShotVoice : public juce::SamplerVoice
{
public:
    void stopNote (float velocity, bool allowTailOff) override;
};
