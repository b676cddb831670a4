#include "VorelProcessor.h"

#include "LetterNotes.h"

namespace
{
    constexpr float outputGain = 0.65f;
    constexpr juce::uint64 triggerCountStep = 256; // the count lives above the letter byte
    constexpr juce::uint64 triggerLetterMask = 0xff;
}

void VorelProcessor::prepareToPlay (double sampleRate, int /*maximumExpectedSamplesPerBlock*/)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
    keyboardState.reset();
}

void VorelProcessor::releaseResources()
{
    synth.allNotesOff (0, false);
}

void VorelProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    buffer.clear();
    keyboardState.processNextMidiBuffer (midi, 0, buffer.getNumSamples(), true);

    auto trigger = lastTrigger.load (std::memory_order_relaxed);
    const auto triggerBefore = trigger;

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();

        if (! message.isNoteOn (false))
            continue;

        for (int letter = 0; letter < numLetters; ++letter)
        {
            if (message.getNoteNumber() == noteForLetter (letter))
            {
                trigger = (trigger & ~triggerLetterMask) + triggerCountStep + static_cast<juce::uint64> (letter + 1);
                break;
            }
        }
    }

    if (trigger != triggerBefore)
        lastTrigger.store (trigger, std::memory_order_relaxed);

    synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
    buffer.applyGain (outputGain);
    midi.clear();
}
