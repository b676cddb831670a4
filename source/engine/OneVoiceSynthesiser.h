#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The framework's synthesiser, made safe for one voice on the audio thread:
// taking over the voice allocates nothing, a malformed velocity byte cannot
// push a letter past full scale, and a channel message cut short is dropped
// instead of being read past its end.
class OneVoiceSynthesiser : public juce::Synthesiser
{
public:
    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;

protected:
    void handleMidiEvent (const juce::MidiMessage& message) override;

    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay,
                                              int midiChannel,
                                              int midiNoteNumber) const override;
};
