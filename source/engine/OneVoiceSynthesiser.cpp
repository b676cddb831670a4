#include "OneVoiceSynthesiser.h"

void OneVoiceSynthesiser::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    // Raw MIDI may carry data bytes above 127, which would read as velocities up to 2.
    juce::Synthesiser::noteOn (midiChannel, midiNoteNumber, juce::jlimit (0.0f, 1.0f, velocity));
}

// The base class sorts a list of candidates that it frees and regrows on every
// steal; with a single voice the answer is that voice.
juce::SynthesiserVoice* OneVoiceSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int, int) const
{
    for (auto* voice : voices)
        if (voice->canPlaySound (soundToPlay))
            return voice;

    return nullptr;
}
