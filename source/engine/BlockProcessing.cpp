#include "VorelProcessor.h"

#include "LetterNotes.h"
#include "TriggerWord.h"

#include <cmath>

namespace
{
    constexpr float outputGain = 0.65f;

    // A host may prepare with a rate that is no rate. The voice steps through
    // its sample by the sample's rate over this one, so a negative or NaN rate
    // would read outside the sample and an infinite one would hold its first
    // value for ever.
    bool isUsableSampleRate (double sampleRate) noexcept
    {
        return std::isfinite (sampleRate) && sampleRate > 0.0;
    }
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

    // A block of no frames still takes the keys' events, placed at its start:
    // with a length of 0 the keyboard state would put them before the block,
    // where they would count but never sound.
    keyboardState.processNextMidiBuffer (midi, 0, juce::jmax (1, buffer.getNumSamples()), true);

    auto trigger = lastTrigger.load (std::memory_order_relaxed);
    const auto triggerBefore = trigger;

    for (const auto metadata : midi)
    {
        // Only a whole note-on can be a letter. A note-on cut short has no
        // note or velocity to read, and testing the status byte first spares
        // long sysex events a copy on the heap.
        if (metadata.numBytes < 3 || (metadata.data[0] & 0xf0) != 0x90)
            continue;

        const auto message = metadata.getMessage();

        if (! message.isNoteOn (false))
            continue;

        for (int letter = 0; letter < numLetters; ++letter)
        {
            if (message.getNoteNumber() == noteForLetter (letter))
            {
                trigger = TriggerWord::withLetterPlayed (trigger, letter);
                break;
            }
        }
    }

    if (trigger != triggerBefore)
        lastTrigger.store (trigger, std::memory_order_relaxed);

    // Letters still count at an unusable rate, but nothing sounds until a
    // usable one is prepared.
    if (isUsableSampleRate (synth.getSampleRate()))
        synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples());

    buffer.applyGain (outputGain);
    midi.clear();
}
