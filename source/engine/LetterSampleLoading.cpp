/*
 * Turns the embedded WAV resources into one sampler sound per letter, each mapped to that letter's
 * single note. loadLetterSamples looks up each resource by name and passes a reader to
 * loadLetterSample. That function checks the index, the reader and the sample length before it
 * replaces whatever sound covered the note.
 */
#include "VorelProcessor.h"

#include "LetterNotes.h"
#include "BinaryData.h"

namespace
{
    constexpr double attackSeconds = 0.001;
    constexpr double releaseSeconds = 0.02;
    constexpr double maxSampleSeconds = 30.0;
}

void VorelProcessor::loadLetterSamples()
{
    for (int letter = 0; letter < numLetters; ++letter)
    {
        const auto resourceName = letterName (letter) + "_wav";

        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);

        // A missing or empty resource is skipped, so that letter gets no sound from the bank.
        if (data == nullptr || size <= 0)
            continue;

        // Decodes the embedded bytes in place, without copying them.
        auto stream = std::make_unique<juce::MemoryInputStream> (data, static_cast<size_t> (size), false);
        std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (std::move (stream)));

        loadLetterSample (letter, std::move (reader));
    }
}

bool VorelProcessor::loadLetterSample (int letterIndex, std::unique_ptr<juce::AudioFormatReader> reader)
{
    // The unsigned cast turns a negative index into a huge value, so one comparison rejects both
    // ends.
    if (static_cast<unsigned int> (letterIndex) >= static_cast<unsigned int> (numLetters))
        return false;

    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0)
        return false;

    // Example: 1,323,001 frames at 44100 Hz is just over 30 s and is refused, which keeps every
    // accepted sample within the sampler's length limit.
    if (static_cast<double> (reader->lengthInSamples) / reader->sampleRate > maxSampleSeconds)
        return false;

    const auto note = noteForLetter (letterIndex);
    juce::BigInteger notes;
    notes.setBit (note);

    auto* samplerSound = new juce::SamplerSound (letterName (letterIndex), *reader, notes, note,
                                                 attackSeconds, releaseSeconds, maxSampleSeconds);
    // The sound is held in a Ptr at once, so it is freed if the check below returns early.
    const juce::SynthesiserSound::Ptr sound (samplerSound);

    if (samplerSound->getAudioData() == nullptr)
        return false;

    // The loop walks backwards because removing a sound shifts the later indices. Loading a letter
    // again therefore leaves one sound per note.
    for (int i = synth.getNumSounds() - 1; i >= 0; --i)
        if (synth.getSound (i)->appliesToNote (note))
            synth.removeSound (i);

    synth.addSound (sound);
    return true;
}
