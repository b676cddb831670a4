#include "OneVoiceSynthesiser.h"

void OneVoiceSynthesiser::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    // Raw MIDI may carry data bytes above 127, which would read as velocities up to 2.
    juce::Synthesiser::noteOn (midiChannel, midiNoteNumber, juce::jlimit (0.0f, 1.0f, velocity));
}

void OneVoiceSynthesiser::handleMidiEvent (const juce::MidiMessage& message)
{
    // The framework reads a channel message's data bytes without looking at
    // its length, so a truncated one would play whatever follows it in memory.
    const auto status = message.getRawData()[0];
    const auto isChannelMessage = status >= 0x80 && status < 0xf0;

    if (isChannelMessage && message.getRawDataSize() < juce::MidiMessage::getMessageLengthFromFirstByte (status))
        return;

    juce::Synthesiser::handleMidiEvent (message);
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
