#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The framework's synthesiser, made safe for one voice on the audio thread:
// taking over the voice allocates nothing, and a malformed velocity byte
// cannot push a letter past full scale.
class OneVoiceSynthesiser : public juce::Synthesiser
{
public:
    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay,
                                              int midiChannel,
                                              int midiNoteNumber) const override;
};
