/*
 * Finds each letter's WAV recording among the embedded binary resources under the letter's name
 * plus "_wav", and builds everything else from that one lookup: a reader over the resource's
 * bytes, a decoded float buffer, the longest letter and a sampler sound. Every call opens a fresh
 * reader, and nothing is cached between calls.
 */
#include "BankAccess.h"

#include "BinaryData.h"
#include "engine/LetterNotes.h"

namespace bank_access
{
    Resource letterResource (int letterIndex)
    {
        const auto name = letterName (letterIndex) + "_wav";
        Resource resource;
        resource.data = BinaryData::getNamedResource (name.toRawUTF8(), resource.size);
        return resource;
    }

    std::unique_ptr<juce::AudioFormatReader> makeReader (int letterIndex)
    {
        const auto resource = letterResource (letterIndex);
        juce::WavAudioFormat wav;
        // The stream reads the embedded bytes in place without copying them, and the true deletes
        // the stream if the bytes do not open as WAV.
        return std::unique_ptr<juce::AudioFormatReader> (
            wav.createReaderFor (new juce::MemoryInputStream (resource.data, static_cast<size_t> (resource.size), false),
                                 true));
    }

    std::unique_ptr<juce::AudioBuffer<float>> decodeLetter (int letterIndex)
    {
        auto reader = makeReader (letterIndex);
        if (reader == nullptr)
            return {};

        const auto length = static_cast<int> (reader->lengthInSamples);
        // Four frames past the recording are requested as well, and the reader fills frames past
        // the end with zeros; for example, a 1000-frame letter gives a 1004-frame buffer whose
        // last four frames are silent.
        auto samples = std::make_unique<juce::AudioBuffer<float>> (static_cast<int> (reader->numChannels), length + 4);
        reader->read (samples.get(), 0, length + 4, 0, true, true);
        return samples;
    }

    int longestLetter()
    {
        int longest = 0;
        juce::int64 longestLength = 0;

        // The comparison is strict, so on a tie the earlier letter wins; if no reader opens,
        // letter 0 is returned.
        for (int letter = 0; letter < numLetters; ++letter)
            if (auto reader = makeReader (letter); reader != nullptr && reader->lengthInSamples > longestLength)
            {
                longest = letter;
                longestLength = reader->lengthInSamples;
            }

        return longest;
    }

    juce::SamplerSound* makeLetterSound (int letterIndex)
    {
        auto reader = makeReader (letterIndex);
        const auto note = noteForLetter (letterIndex);
        juce::BigInteger notes;
        notes.setBit (note);
        // The note set holds just the letter's own note, which is also its root note, so the sound
        // plays at recorded pitch there, with a 0.001 s attack, a 0.02 s release and a 30 s length
        // limit; the caller owns the new sound.
        return new juce::SamplerSound ("letter", *reader, notes, note, 0.001, 0.02, 30.0);
    }
}
